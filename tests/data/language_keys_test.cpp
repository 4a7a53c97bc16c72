// Every language file parses and carries every key of the default language, and every key a
// scene shows exists in the default language file; so a label added anywhere through the UI
// builders, without its key in data/lang/en.xml, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/menus/language_file.h"
#include "game/menus/language_list.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

const std::string k_lang_dir = IRONHOLLOW_SOURCE_DIR "/data/lang/";

LanguageFile read(const LanguageEntry& entry) {
  Loaded<LanguageFile> file = read_language_file(k_lang_dir + entry.file);
  EXPECT_TRUE(file.ok()) << file.error;
  return file.ok() ? *file.value : LanguageFile{};
}

/// The keys of every translated label of a scene, panels that are off included.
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
  return keys;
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
        // A text composed with numbers keeps every place the numbers go.
        for (const char* mark : {"{0}", "{1}", "{2}"}) {
          EXPECT_EQ(text.find(mark) == std::string::npos, it->second.find(mark) == std::string::npos)
              << "\"" << key << "\" and its translation disagree about " << mark;
        }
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

}  // namespace
}  // namespace ih::test
