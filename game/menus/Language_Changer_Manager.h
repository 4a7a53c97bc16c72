#pragma once
// Language_Changer_Manager: the run's one source of interface texts. It reads the file of the
// language the player chose ("language_selected") and returns the translation of a text key;
// the first one created survives scene loads, and any later one removes itself.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace ih {

class Language_Changer_Manager : public Component {
  IH_COMPONENT(Language_Changer_Manager)

 public:
  /// What a lookup shows for a missing key in a development build.
  static constexpr const char* k_undefined = "Undefined";

  std::vector<std::string> languageFiles;  ///< one path per language number ("" where none)
  /// The language shown when "language_selected" names no file.
  int default_language = 1;
  int Current_Language_Number = 0;
  std::map<int, std::string> lang_dictionary;  ///< ID → name of the loaded file
  std::unordered_map<std::string, std::string> key_text_dictionary;

  static bool objCreated;
  static Ref<Language_Changer_Manager> instance;

  /// The manager in use, or null.
  static Language_Changer_Manager* Instance() { return instance.get(); }
  /// `key` in the player's language; the key itself without a manager.
  static std::string translate(const std::string& key);
  /// The translation of `key` with "{0}", "{1}"... replaced by `values` in order, so numbers
  /// and names sit where each language puts them.
  static std::string compose(const std::string& key, const std::vector<std::string>& values);

  /// Reads the texts of the selected language again.
  void language_has_been_changed();
  std::string GetText(const std::string& key);

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;

 private:
  static void bind(MessageTable& t);
  /// "language_selected", or the default language when it names no file (logged once per value).
  int selected_language();
  /// Reads the selected language's file and hands the engine its texts.
  void load_selected();
  void read_selected();

  int reported_selection_ = -1;
  std::set<std::string> reported_missing_;  ///< "language|key" already logged
};

}  // namespace ih
