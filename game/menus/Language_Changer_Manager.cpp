/*
 * Looks up interface texts in a dictionary filled from the selected language's file. The first
 * manager to awake registers itself in the statics and loads the texts; a
 * language_has_been_changed message loads them again. Each lookup reads the stored choice anew and
 * uses the dictionary only if it was loaded for that language. Other code comes in through the
 * static translate and compose, which go through the registered instance.
 */
#include "game/menus/Language_Changer_Manager.h"

#include "engine/engine.h"
#include "engine/prefs/unsaved_notice.h"
#include "engine/ui/arabic_shaping.h"
#include "game/menus/language_file.h"
#include "game/menus/language_list.h"
#include "game/state/pref_keys.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

bool Language_Changer_Manager::objCreated = false;
Ref<Language_Changer_Manager> Language_Changer_Manager::instance;

// Both statics must be cleared together: if objCreated stayed true, the next run's first manager
// would destroy itself in awake.
void Language_Changer_Manager::reset_run_state() {
  objCreated = false;
  instance = {};
}

std::string Language_Changer_Manager::translate(const std::string& key) {
  Language_Changer_Manager* manager = Instance();
  return manager ? manager->GetText(key) : key;
}

std::string Language_Changer_Manager::compose(const std::string& key, const std::vector<std::string>& values) {
  return TranslatedText{translate(key), values}.english();
}

void Language_Changer_Manager::awake() {
  if (objCreated) {
    // The first manager of the run stays in use; this scene's copy goes.
    game_object().engine().destroy(game_object());
    // Leaving here keeps the copy from replacing the registered instance or reading a file.
    return;
  }
  instance = Ref<Language_Changer_Manager>(*this);
  game_object().engine().dont_destroy_on_load(game_object());
  objCreated = true;
  load_selected();
}

// The sign is checked before the cast, since a negative number would become a huge index. A number
// with an empty path, such as entry 0 of language_file_paths, counts as having no file.
int Language_Changer_Manager::selected_language() {
  const int stored = Prefs::get(keys::language_selected);
  const bool has_file = stored >= 0 && stored < static_cast<int>(languageFiles.size()) &&
                        !languageFiles[static_cast<size_t>(stored)].empty();
  if (has_file) return stored;
  // Before the menu first runs the key is missing: that is the default, not a fault.
  if (Prefs::has(keys::language_selected) && stored != reported_selection_) {
    // GetText comes through here on every lookup, so the value is remembered to keep the warning
    // from repeating each time.
    reported_selection_ = stored;
    Log::warning("language_selected " + std::to_string(stored) + " names no language file; showing language " +
                 std::to_string(default_language) + " instead");
  }
  return default_language;
}

void Language_Changer_Manager::load_selected() {
  read_selected();
  // The engine draws the notice of a save that fails; it says it in this language, and in
  // English where the language lacks it (never "Undefined": the player must read it).
  const std::string notice(k_unsaved_notice_text);
  const std::string words = GetText(notice);
  // Only a development build can return k_undefined here; elsewhere a missing text already comes
  // back as the English key.
  game_object().engine().service<UnsavedNotice>().text = words == k_undefined ? notice : words;
}

void Language_Changer_Manager::read_selected() {
  Current_Language_Number = selected_language();
  // Cleared before anything can fail, so that a failed read leaves no texts of the previous
  // language behind.
  lang_dictionary.clear();
  key_text_dictionary.clear();
  const size_t n = static_cast<size_t>(Current_Language_Number);
  if (n >= languageFiles.size()) {
    Log::error("language " + std::to_string(Current_Language_Number) + " has no file; texts show their keys");
    return;
  }
  Loaded<LanguageFile> file = read_language_file(languageFiles[n]);
  if (!file) {
    Log::error(file.error + "; texts show their keys");
    return;
  }
  // Example: a file with ID 7 at position 5 is stored under 7, GetText looks for 5, and every
  // lookup counts as missing.
  if (file->id != Current_Language_Number) {
    Log::warning(languageFiles[n] + " carries ID " + std::to_string(file->id) + " but stands at position " +
                 std::to_string(Current_Language_Number) + "; its texts are not used");
  }
  lang_dictionary[file->id] = file->name;
  for (auto& [key, text] : file->texts) key_text_dictionary.emplace(key, std::move(text));
}

void Language_Changer_Manager::language_has_been_changed() { load_selected(); }

// If the stored choice changes without a language_has_been_changed message, lang_dictionary has no
// entry for the new number, and lookups count as missing until the message arrives.
std::string Language_Changer_Manager::GetText(const std::string& key) {
  Current_Language_Number = selected_language();
  if (lang_dictionary.count(Current_Language_Number)) {
    if (auto it = key_text_dictionary.find(key); it != key_text_dictionary.end()) {
      if (Current_Language_Number != k_arabic_language) return it->second;
      const ArabicShaping* shaping = game_object().engine().find_service<ArabicShaping>();
      return shaping ? shaping->apply(it->second) : it->second;
    }
  }
  if (!Application::is_development_build()) return key;
  // The insert succeeds only the first time for a pair such as "5|Play", so each missing text is
  // logged once per language.
  if (reported_missing_.insert(std::to_string(Current_Language_Number) + "|" + key).second) {
    Log::info("language " + std::to_string(Current_Language_Number) + " has no text for \"" + key + "\"");
  }
  return k_undefined;
}

void Language_Changer_Manager::bind(MessageTable& t) {
  t.on("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
}

void Language_Changer_Manager::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("Language_Changer_Manager.objCreated", state_value(objCreated));
}

}  // namespace ih
