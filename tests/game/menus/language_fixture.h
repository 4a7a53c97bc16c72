#pragma once
// Language files written for one test, and the run's language text manager reading them.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/menus/Language_Changer_Manager.h"

namespace ih::test {

/// A language file's XML: root "Language" with `id` and `name`, one <Text> per entry.
inline std::string language_xml(int id, const std::string& name, const std::map<std::string, std::string>& texts) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language ID=\"" + std::to_string(id) +
                    "\" LANG=\"" + name + "\">\n";
  for (const auto& [key, text] : texts) xml += "  <Text key=\"" + key + "\">" + text + "</Text>\n";
  return xml + "</Language>\n";
}

/// A folder of language files removed with the object; file n is at position n of `paths`.
class LanguageFolder {
 public:
  LanguageFolder() {
    static int count = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("ih_lang_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~LanguageFolder() { std::filesystem::remove_all(dir_); }
  LanguageFolder(const LanguageFolder&) = delete;
  LanguageFolder& operator=(const LanguageFolder&) = delete;

  /// Writes `contents` as the file of position `n` (growing the list).
  std::string put(int n, const std::string& contents) {
    const std::string path = (dir_ / ("lang_" + std::to_string(n) + ".xml")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    name(n, path);
    return path;
  }
  /// Names `path` (which may not exist) as the file of position `n`.
  void name(int n, const std::string& path) {
    if (paths.size() <= static_cast<size_t>(n)) paths.resize(static_cast<size_t>(n) + 1);
    paths[static_cast<size_t>(n)] = path;
  }

  /// A manager object reading these files, created as a scene would.
  Language_Changer_Manager& make_manager(Engine& engine, int default_language = 0) const {
    engine.begin_batch();
    Object& o = engine.create_object("Language_Changer_Manager");
    Language_Changer_Manager& manager = o.add_component<Language_Changer_Manager>();
    manager.languageFiles = paths;
    manager.default_language = default_language;
    engine.end_batch();
    return manager;
  }

  std::vector<std::string> paths;

 private:
  std::filesystem::path dir_;
};

}  // namespace ih::test
