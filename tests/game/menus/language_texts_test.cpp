// The language text manager and the label component: the worked examples, the faults a
// language file or a stored choice can have, numbers composed into translations, and the
// engine's notice of a save that fails said in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/prefs/unsaved_notice.h"
#include "engine/ui/arabic_shaping.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/state/pref_keys.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/ui/ui_builders.h"
#include "platform/sdl/ui/bidi_text.h"
#include "tests/game/menus/language_fixture.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

class LanguageTexts : public ::testing::Test {
 protected:
  /// A label of words as the UI builders make it, shown at once.
  Text& label(const std::string& text) {
    Object& o = engine.create_object("Label");
    return add_text(o, text, 20, TextAnchor::MiddleCenter, Color::white());
  }
  void set_development(bool dev) { engine.app().is_development_build = dev; }

  Engine engine{EngineOptions::quiet()};
  GameSetUp game_set_up{engine};
  LanguageFolder files;
};

TEST_F(LanguageTexts, TheWorkedExamples) {
  files.put(0, language_xml(0, "English", {{"PLAY", "PLAY"}, {"BACK", "BACK"}}));
  files.put(1, language_xml(1, "Deutsch", {{"PLAY", "SPIELEN"}}));
  files.put(5, language_xml(5, "Arabic", {{"PLAY", "العب"}}));
  engine.service<ArabicShaping>().shape = BidiText::join_arabic;

  // Language 0 with the key: the translation.
  Prefs::set(keys::language_selected, 0);
  Language_Changer_Manager& manager = files.make_manager(engine);
  Text& play = label("PLAY");
  EXPECT_EQ(play.text, "PLAY");
  EXPECT_EQ(manager.lang_dictionary.at(0), "English");

  // A change shows on the label the next time it is shown, and its key stays the first text.
  Prefs::set(keys::language_selected, 1);
  manager.language_has_been_changed();
  EXPECT_EQ(play.text, "PLAY") << "a label on screen is not refreshed by the change";
  play.game_object().set_active(false);
  play.game_object().set_active(true);
  EXPECT_EQ(play.text, "SPIELEN");
  EXPECT_EQ(play.game_object().get_component<Langauge_Changer_UI_Text>()->temp, "PLAY");

  // Language 5: shaped, once (joined forms in reading order; the renderer lays it out).
  Prefs::set(keys::language_selected, 5);
  manager.language_has_been_changed();
  const std::string shaped = manager.GetText("PLAY");
  EXPECT_EQ(shaped, BidiText::join_arabic("العب"));
  EXPECT_NE(shaped, "العب");
  const std::u32string letters = BidiText::decode_utf8(shaped);
  EXPECT_GE(letters.front(), 0xFE70u) << "the first letter is in its joined form";
  EXPECT_EQ(BidiText::join_arabic(shaped), shaped) << "shaping a shaped text changes nothing";

  // A second manager made by a later scene removes itself; the first stays in use.
  Language_Changer_Manager& second = files.make_manager(engine);
  engine.step_frame();
  EXPECT_EQ(Language_Changer_Manager::Instance(), &manager);
  EXPECT_EQ(engine.find_objects_of_type<Language_Changer_Manager>().size(), 1u);
  (void)second;
}

TEST_F(LanguageTexts, AKeyTheLanguageLacksShowsItselfOrUndefinedInADevelopmentBuild) {
  files.put(1, language_xml(1, "Deutsch", {{"PLAY", "SPIELEN"}}));
  Prefs::set(keys::language_selected, 1);
  Language_Changer_Manager& manager = files.make_manager(engine, 1);
  EXPECT_EQ(manager.GetText("NEW WORD"), "NEW WORD");
  set_development(true);
  EXPECT_EQ(manager.GetText("NEW WORD"), "Undefined");
  EXPECT_TRUE(engine.log().contains("has no text for \"NEW WORD\""));
  // "language_selected" changed behind the manager's back: lookups fall back until a reload.
  set_development(false);
  files.put(2, language_xml(2, "Español", {{"PLAY", "JUGAR"}}));
  manager.languageFiles = files.paths;
  Prefs::set(keys::language_selected, 2);
  EXPECT_EQ(manager.GetText("PLAY"), "PLAY");
  manager.language_has_been_changed();
  EXPECT_EQ(manager.GetText("PLAY"), "JUGAR");
}

TEST_F(LanguageTexts, ABrokenLanguageFileIsLoggedByNameAndTheLabelsKeepTheirKeys) {
  struct Case {
    const char* what;
    std::string contents;  // empty: the file does not exist
    const char* logged;
  } cases[] = {
      {"missing", "", "no such file"},
      {"not XML", "<Language ID=\"1\" LANG=\"x\"><Text key=\"PLAY\">SPIELEN</Language>", "not valid XML"},
      {"another root", "<Strings ID=\"1\"><Text key=\"PLAY\">SPIELEN</Text></Strings>", "not \"Language\""},
      {"an ID that is no number", "<Language ID=\"one\" LANG=\"x\"/>", "is not a whole number"},
      {"empty", " ", "not valid XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine fresh(EngineOptions::quiet());
    ASSERT_TRUE(set_up_game(fresh));
    LanguageFolder folder;
    const std::string path = c.contents.empty() ? folder.put(1, "") : folder.put(1, c.contents);
    if (c.contents.empty()) std::remove(path.c_str());
    Prefs::set(keys::language_selected, 1);
    Language_Changer_Manager& manager = folder.make_manager(fresh, 1);
    EXPECT_TRUE(fresh.log().contains(LogLevel::Error, path)) << "the file is named";
    EXPECT_TRUE(fresh.log().contains(c.logged));
    EXPECT_EQ(manager.GetText("PLAY"), "PLAY");
    fresh.app().is_development_build = true;
    EXPECT_EQ(manager.GetText("PLAY"), "Undefined") << "never an empty label";
  }
}

TEST_F(LanguageTexts, AStoredLanguageOutsideTheFilesShowsTheDefaultAndIsLoggedOnce) {
  files.put(1, language_xml(1, "English", {{"PLAY", "PLAY!"}}));
  files.put(2, language_xml(2, "Deutsch", {{"PLAY", "SPIELEN"}}));
  for (int stored : {99, -3, 0}) {
    SCOPED_TRACE(stored);
    Engine fresh(EngineOptions::quiet());
    ASSERT_TRUE(set_up_game(fresh));
    Prefs::set(keys::language_selected, stored);
    Language_Changer_Manager& manager = files.make_manager(fresh, 1);
    EXPECT_EQ(manager.Current_Language_Number, 1);
    EXPECT_EQ(manager.GetText("PLAY"), "PLAY!");
    manager.GetText("PLAY");
    int logged = 0;
    for (const LogLine& line : fresh.log().lines()) logged += line.text.find("names no language file") != std::string::npos;
    EXPECT_EQ(logged, 1);
  }
  // Before the menu first writes it, the key is missing: the default, quietly.
  Engine fresh(EngineOptions::quiet());
  ASSERT_TRUE(set_up_game(fresh));
  Language_Changer_Manager& manager = files.make_manager(fresh, 1);
  EXPECT_EQ(manager.GetText("PLAY"), "PLAY!");
  EXPECT_FALSE(fresh.log().contains("names no language file"));
}

TEST_F(LanguageTexts, NumbersAndNamesAreComposedIntoTheTranslation) {
  files.put(1, language_xml(1, "Türkçe", {{"MISSION {0}", "{0}. GÖREV"}, {"{0} of {1}", "{1} içinde {0}"}}));
  Prefs::set(keys::language_selected, 1);
  files.make_manager(engine, 1);
  Text& mission = label("");
  show_translated(mission, "MISSION {0}", {"3"});
  EXPECT_EQ(mission.text, "3. GÖREV");
  EXPECT_EQ(Language_Changer_Manager::compose("{0} of {1}", {"2", "7"}), "7 içinde 2");
  // Shown again, the number stays where the language puts it.
  mission.game_object().set_active(false);
  mission.game_object().set_active(true);
  EXPECT_EQ(mission.text, "3. GÖREV");
}

TEST_F(LanguageTexts, TheNoticeOfASaveThatFailsSpeaksTheChosenLanguageAndFollowsAChange) {
  const std::string notice(k_unsaved_notice_text);
  files.put(1, language_xml(1, "Deutsch", {{notice, "Fortschritt wird nicht gespeichert"}}));
  files.put(2, language_xml(2, "Nederlands", {{notice, "Voortgang wordt niet opgeslagen"}}));
  files.put(3, language_xml(3, "Other", {{"PLAY", "JOUER"}}));
  Prefs::set(keys::language_selected, 1);
  Language_Changer_Manager& manager = files.make_manager(engine, 1);
  EXPECT_EQ(engine.service<UnsavedNotice>().text, "Fortschritt wird nicht gespeichert");
  Prefs::set(keys::language_selected, 2);
  manager.language_has_been_changed();
  EXPECT_EQ(engine.service<UnsavedNotice>().text, "Voortgang wordt niet opgeslagen");
  // The engine draws the words it was handed.
  show_unsaved_notice(engine);
  ASSERT_FALSE(Gui::labels(engine).empty());
  EXPECT_EQ(Gui::labels(engine).back().text, "Voortgang wordt niet opgeslagen");
  // A language without the notice says it in English, in a development build too.
  set_development(true);
  Prefs::set(keys::language_selected, 3);
  manager.language_has_been_changed();
  EXPECT_EQ(engine.service<UnsavedNotice>().text, notice);
}

TEST_F(LanguageTexts, WithoutAManagerLabelsKeepTheirTextAndComposedOnesReadInEnglish) {
  Text& play = label("PLAY");
  EXPECT_EQ(play.text, "PLAY");
  Text& mission = label("");
  show_translated(mission, "MISSION {0}", {"12"});
  EXPECT_EQ(mission.text, "MISSION 12");
}

TEST(ShowsWords, TellsWordsFromNumbersAndSigns) {
  const struct {
    const char* text;
    bool words;
  } cases[] = {{"PLAY", true}, {"0", false}, {"12 %", false}, {"<", false}, {"T", false}, {"x", false},
               {"ОК", true},   {"العب", true}, {"中文", true}, {"← →", false}, {"", false}, {"+100", false}};
  for (const auto& c : cases) EXPECT_EQ(shows_words(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace ih::test
