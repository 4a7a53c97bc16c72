// Every language file parses and carries every key of the default language, and every key a
// scene shows or may show exists in the default language file; so a label added anywhere
// through the UI builders, a setting's choice, a prompt's wording, a key's name or a spoken
// line without its key in data/lang/en.xml, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/key_names.h"
#include "engine/prefs/unsaved_notice.h"
#include "engine/ui/text.h"
#include "game/controls/control_prompts.h"
#include "game/controls/prompt_text.h"
#include "game/data/game_catalogs.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/language_file.h"
#include "game/menus/language_list.h"
#include "game/settings/setting_choice.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "scenes/common/language_texts.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

const std::string k_lang_dir = IRONHOLLOW_SOURCE_DIR "/data/lang/";

LanguageFile read(const LanguageEntry& entry) {
  Loaded<LanguageFile> file = read_language_file(k_lang_dir + entry.file);
  EXPECT_TRUE(file.ok()) << file.error;
  return file.ok() ? *file.value : LanguageFile{};
}

/// The keys of every translated label of a scene, panels that are off included, of every
/// name and description its setting choices offer and of its prompts' wordings.
std::set<std::string> scene_keys(const std::string& scene) {
  Engine engine(EngineOptions::quiet());
  EXPECT_TRUE(set_up_game(engine));
  EXPECT_TRUE(engine.scenes().load_scene_now(scene));
  engine.run_frames(2);
  std::set<std::string> keys;
  for (Langauge_Changer_UI_Text* label : engine.find_objects_of_type<Langauge_Changer_UI_Text>(true)) {
    if (!label->enabled()) continue;  // kept as written
    const Text* text = label->get_component<Text>();
    keys.insert(label->save_orignal_word ? label->temp : text ? text->text : "");
  }
  for (SettingChoice* choice : engine.find_objects_of_type<SettingChoice>(true)) {
    for (const auto* texts : {&choice->names, &choice->descriptions}) {
      for (const TranslatedText& t : *texts) keys.insert(t.key);
    }
  }
  for (PromptText* prompt : engine.find_objects_of_type<PromptText>(true)) {
    for (const std::string* wording : {&prompt->keyboard, &prompt->gamepad}) {
      if (prompt_has_words(*wording)) keys.insert(*wording);
    }
  }
  return keys;
}

/// The {0}, {move}... places of a text, sorted (a language may put them in another order).
std::vector<std::string> places(const std::string& text) {
  std::vector<std::string> out;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    out.push_back(text.substr(open, close - open + 1));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LanguageFiles, EveryFileParsesWithItsNumberAndEveryDefaultKey) {
  const LanguageFile english = read(k_languages[k_default_language]);
  ASSERT_FALSE(english.texts.empty());
  for (int n = 1; n <= k_language_count; ++n) {
    const LanguageEntry& entry = k_languages[static_cast<size_t>(n)];
    SCOPED_TRACE(entry.file);
    const LanguageFile file = read(entry);
    EXPECT_EQ(file.id, n) << "the file at position " << n << " carries its own number";
    EXPECT_FALSE(file.name.empty());
    for (const auto& [key, text] : english.texts) {
      const auto it = file.texts.find(key);
      if (it == file.texts.end()) {
        ADD_FAILURE() << "no text for \"" << key << "\"";
      } else {
        EXPECT_FALSE(it->second.empty()) << "empty text for \"" << key << "\"";
        // A text composed with numbers, names or the player's keys keeps every place they go.
        EXPECT_EQ(places(text), places(it->second)) << "\"" << key << "\" and its translation disagree about its places";
      }
    }
    for (const auto& [key, text] : file.texts) {
      EXPECT_TRUE(english.texts.count(key)) << "\"" << key << "\" is no key of the default language";
    }
  }
}

TEST(LanguageFiles, EveryKeyTheScenesShowIsInTheDefaultLanguage) {
  const LanguageFile english = read(k_languages[k_default_language]);
  for (const char* scene : {"boot", "main_menu", "1", "assult_scene", "training_range"}) {
    SCOPED_TRACE(scene);
    const std::set<std::string> keys = scene_keys(scene);
    EXPECT_FALSE(keys.empty());
    for (const std::string& key : keys) {
      EXPECT_TRUE(english.texts.count(key)) << "add <Text key=\"" << key << "\"> to data/lang/en.xml";
    }
  }
}

TEST(LanguageFiles, EveryKeyNameSpokenLineAndTheSaveNoticeHaveTheirTexts) {
  const LanguageFile english = read(k_languages[k_default_language]);
  Engine engine(EngineOptions::quiet());
  // A development build shows "Undefined" for a text the language lacks.
  engine.app().is_development_build = true;
  ASSERT_TRUE(set_up_game(engine));
  const GameCatalogs& data = GameCatalogs::of(engine);
  add_language_texts(engine);
  ASSERT_NE(Language_Changer_Manager::Instance(), nullptr);
  for (int k = 0; k <= static_cast<int>(KeyCode::JoystickDpadRight); ++k) {
    const std::string name = key_name(static_cast<KeyCode>(k));
    EXPECT_NE(name, Language_Changer_Manager::k_undefined) << key_id(static_cast<KeyCode>(k)) << " has no name in data/lang/en.xml";
  }
  EXPECT_EQ(key_name(KeyCode::Mouse3), "Mouse 4") << "its number in the {0} place";
  for (const auto& [clip, words] : data.subtitles.cues()) {
    EXPECT_TRUE(english.texts.count(words)) << "the words of " << clip << " are no key of data/lang/en.xml";
  }
  EXPECT_TRUE(english.texts.count(std::string(k_unsaved_notice_text))) << "the save notice is no key of data/lang/en.xml";
}

}  // namespace
}  // namespace ih::test
