// The language switch and the prompts, played headless through the console: choosing a
// language in the list changes the menu at once and every later scene, Arabic arrives joined
// and only once; the exit question leads to the rate prompt, which scales in; a player who
// declined rating is offered the maker's games; a mission's results follow the language.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/arabic_shaping.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/links.h"
#include "game/mission/GameManager.h"
#include "platform/sdl/ui/bidi_text.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

// Drives the real game through console commands and compares the text replies, so the scenarios
// press buttons by object path instead of calling menu code. The fixture sets up Arabic joining
// and missing-key logging before a scene loads; a test then writes saved values, loads the menu or
// a mission, switches language and reads the labels back. Saved values and the static level number
// have to be in place before the load that uses them. The log collects over a whole test, so one
// look at it at the end covers all scenes visited.
constexpr const char* k_home = "/MenuCanvas/MainMenu/MainPanel";

class LanguageAndPromptsTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    // The same function builds the expected strings below, so a label and its expectation can
    // differ only if the joining was skipped or changed on the way.
    engine.service<ArabicShaping>().shape = BidiText::join_arabic;
    // A development build shows "Undefined" for a key a language lacks and logs it.
    engine.app().is_development_build = true;
  }
  // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
  // and its next expectations fail too.
  void open_menu() {
    ASSERT_EQ(run("load main_menu"), "ok");
    run("frames 2");
  }
  // Starts from the home panel's Language button, so the home panel must be showing. `n` is both
  // the button's suffix and the number saved: 7 clicks Language7 and is stored as 7.
  void choose_language(int n) {
    ASSERT_EQ(run(std::string("click ") + k_home + "/Language"), "ok");
    ASSERT_EQ(run("click /MenuCanvas/MainMenu/LanguagesPanel/Card/Language" + std::to_string(n)), "ok");
    run("frames 1");
  }
  std::string label(const std::string& path) { return run("text " + path); }
  // Works only because SetUp turns the development build on, which makes a missing key reach the
  // log.
  bool no_key_missing() { return !engine.log().contains("has no text for"); }
};

TEST_F(LanguageAndPromptsTest, ChoosingALanguageChangesTheMenuAtOnceAndTheLaterScenes) {
  open_menu();
  EXPECT_EQ(label(std::string(k_home) + "/Play/Label"), "PLAY");
  // The last row goes back to 1, whose PLAY is also the label read before the first switch, so
  // returning to the starting language is covered as well.
  const struct {
    int language;
    const char* play;
    const char* settings;
  } cases[] = {{7, "ИГРАТЬ", "НАСТРОЙКИ"}, {20, "开始游戏", "设置"}, {16, "खेलें", "सेटिंग्स"}, {1, "PLAY", "SETTINGS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    choose_language(c.language);
    // The choice is stored under two keys that must agree, and the reply carries the type: "int 7"
    // after choosing 7.
    EXPECT_EQ(run("prefs get language_selected"), "int " + std::to_string(c.language));
    EXPECT_EQ(run("prefs get lang_int"), "int " + std::to_string(c.language));
    EXPECT_EQ(run(std::string("active ") + k_home), "true");
    EXPECT_EQ(label(std::string(k_home) + "/Play/Label"), c.play) << "the home panel shows the new language at once";
    // A panel shown later follows too; its language list keeps every language's own name.
    ASSERT_EQ(run(std::string("click ") + k_home + "/Settings"), "ok");
    run("frames 1");
    EXPECT_EQ(label("/MenuCanvas/MainMenu/SettingsPanel/Card/Title"), c.settings);
    // The expected name is read from the language list instead of being written out, so the two
    // panels are held to each other.
    EXPECT_EQ(label("/MenuCanvas/MainMenu/SettingsPanel/Card/DisplayPage/LanguageShown/Lang" + std::to_string(c.language) + "/Name"),
              run("text /MenuCanvas/MainMenu/LanguagesPanel/Card/Language" + std::to_string(c.language) + "/Label"));
    // Back to the home panel, where the next pass needs the Language button.
    ASSERT_EQ(run("click /MenuCanvas/MainMenu/SettingsPanel/Card/Back"), "ok");
  }
  // The language is 1 again by now, yet entry 5 still carries its own name, in plain unjoined
  // letters.
  EXPECT_EQ(label("/MenuCanvas/MainMenu/LanguagesPanel/Card/Language5/Label"), "العربية");

  // Russian, then a mission: the HUD and its composed title read Russian, the numbers stay.
  choose_language(7);
  ASSERT_EQ(run("prefs set int levels_unlocked 3"), "ok");
  // A static, so it outlives the scene change; the 3 in the title below comes from the mission
  // chosen here.
  GameManager::level_no = 3;
  ASSERT_EQ(run("load 1"), "ok");
  run("frames 3");
  EXPECT_EQ(label("/PanelsCanvas/StartPanel/Card/Title"), "МИССИЯ 3");
  EXPECT_EQ(label("/PanelsCanvas/StartPanel/Card/StartButton/Label"), "НАЧАТЬ");
  EXPECT_TRUE(no_key_missing());
}

TEST_F(LanguageAndPromptsTest, ArabicArrivesJoinedOnceAndTheManagerStaysOneAcrossScenes) {
  open_menu();
  choose_language(5);
  const std::string play = label(std::string(k_home) + "/Play/Label");
  EXPECT_EQ(play, BidiText::join_arabic("العب"));
  // Joining text that is already joined must change nothing, otherwise a second pass on the way to
  // the screen would spoil it.
  EXPECT_EQ(BidiText::join_arabic(play), play) << "nothing is left for the renderer to join";
  ASSERT_EQ(run("load 1"), "ok");
  run("frames 2");
  EXPECT_EQ(run("find HudCanvas"), "/HudCanvas");
  // The menu's manager crosses the load and the mission brings another; a count of 2 would mean
  // both stayed.
  EXPECT_EQ(engine.find_objects_of_type<Language_Changer_Manager>().size(), 1u)
      << "the mission's own manager removed itself";
  EXPECT_EQ(label("/PanelsCanvas/StartPanel/Card/StartButton/Label"), BidiText::join_arabic("ابدأ"));
  EXPECT_TRUE(no_key_missing());
}

TEST_F(LanguageAndPromptsTest, LeavingAsksForARatingAndTheRatePromptScalesIn) {
  // With -1 stored, the question is still open and Exit asks it instead of quitting; 0 is the
  // stored "no" used in the next scenario.
  ASSERT_EQ(run("prefs set int yes_no_rate_us -1"), "ok");
  open_menu();
  choose_language(3);
  ASSERT_EQ(run(std::string("click ") + k_home + "/Exit"), "ok");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/WantToRate"), "true");
  EXPECT_EQ(label("/MenuCanvas/MainMenu/WantToRate/Card/Yes/Label"), "OUI");
  ASSERT_EQ(run("click /MenuCanvas/MainMenu/WantToRate/Card/Yes"), "ok");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/RateUsPanel"), "true");
  Object* card = engine.find_path("/MenuCanvas/MainMenu/RateUsPanel/Card");
  ASSERT_NE(card, nullptr);
  run("frames 1");
  // Read after a single frame, while the scaling has barely begun; 40 frames later it must lie
  // between 0.98 and 1.02.
  EXPECT_LT(card->transform().local_scale().x, 0.95f) << "it starts small";
  run("frames 40");
  EXPECT_NEAR(card->transform().local_scale().x, 1.0f, 0.02f);
  EXPECT_EQ(label("/MenuCanvas/MainMenu/RateUsPanel/Card/RateNow/Label"), "NOTER MAINTENANT");
  ASSERT_EQ(run("click /MenuCanvas/MainMenu/RateUsPanel/Card/RateNow"), "ok");
  // Pressing the rate button is recorded but does not end the game; only the Quit button below
  // does that.
  EXPECT_EQ(run("prefs get rate_us_pressed"), "int 1");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/RateUsPanel"), "true") << "the menu's prompt stays open";
  ASSERT_EQ(run("click /MenuCanvas/MainMenu/RateUsPanel/Card/Quit"), "ok");
  // Quitting is a request the app remembers, so the test can still run commands and read the log
  // afterwards.
  EXPECT_TRUE(engine.app().quit_requested());
  EXPECT_TRUE(no_key_missing());
}

TEST_F(LanguageAndPromptsTest, APlayerWhoDeclinedIsOfferedTheMakersGamesInHisLanguage) {
  ASSERT_EQ(run("prefs set int yes_no_rate_us -1"), "ok");
  open_menu();
  choose_language(4);
  EXPECT_EQ(label(std::string(k_home) + "/RateUs/Label"), "BEWERTE UNS");
  // Written behind the open menu's back. Going to the settings and back shows the home panel
  // again, and its rate button then reads the new answer.
  ASSERT_EQ(run("prefs set int yes_no_rate_us 0"), "ok");
  ASSERT_EQ(run(std::string("click ") + k_home + "/Settings"), "ok");
  ASSERT_EQ(run("click /MenuCanvas/MainMenu/SettingsPanel/Card/Back"), "ok");
  EXPECT_EQ(label(std::string(k_home) + "/RateUs/Label"), "WEITERE SPIELE");
  ASSERT_EQ(run(std::string("click ") + k_home + "/RateUs"), "ok");
  // Has to stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(engine.app().opened_urls().empty());
  EXPECT_EQ(engine.app().opened_urls().back(), links::more_games_link);
}

TEST_F(LanguageAndPromptsTest, MissionResultsAndTheRateDecisionFollowTheLanguage) {
  // No menu is opened in this scenario: this saved number alone must be enough for the mission to
  // come up in Spanish.
  ASSERT_EQ(run("prefs set int language_selected 2"), "ok");
  ASSERT_EQ(run("prefs set int yes_no_rate_us -1"), "ok");
  ASSERT_EQ(run("prefs set int levels_unlocked 6"), "ok");
  GameManager::level_no = 6;
  ASSERT_EQ(run("load 1"), "ok");
  ASSERT_TRUE(frames_until([&] { return run("active /PanelsCanvas/StartPanel") == "true"; }));
  ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
  run("frames 2");
  // Each round kills whoever is alive and gives the game a second to bring the next wave. The
  // limit of 30 keeps a mission that never ends from hanging the test; the assertion after the
  // loop then reports it.
  for (int round = 0; round < 30 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
    kill_live_enemies();
    run("advance 1");
  }
  ASSERT_EQ(run("active /PanelsCanvas/LevelSuccessPanel"), "true");
  run("advance 3");
  EXPECT_EQ(label("/PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/Title"), "MISIÓN CUMPLIDA");
  EXPECT_EQ(label("/PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/RateUsButton/Label"), "VALÓRANOS");
  // The rate decision asks; "no" turns the results' rate button into the maker's games.
  ASSERT_EQ(run("active /PanelsCanvas/WantToRate"), "true");
  ASSERT_EQ(run("click /PanelsCanvas/WantToRate/Card/NoButton"), "ok");
  // The label changes while the results stay open, without a reload.
  EXPECT_EQ(label("/PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/RateUsButton/Label"), "MÁS JUEGOS");
  EXPECT_TRUE(no_key_missing());
}

}  // namespace
}  // namespace ih
