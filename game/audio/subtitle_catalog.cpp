/*
 * Reads a JSON object of sound names and their words into a map and looks words up by sound name.
 */
#include "game/audio/subtitle_catalog.h"

#include <nlohmann/json.hpp>

namespace ih {

// The pointer refers into the map, so it is good only while this catalog lives and keeps that
// entry.
const std::string* SubtitleCatalog::words(std::string_view clip) const {
  const auto it = cues_.find(clip);
  return it == cues_.end() ? nullptr : &it->second;
}

Loaded<SubtitleCatalog> SubtitleCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<SubtitleCatalog> SubtitleCatalog::load_file(const std::filesystem::path& file) {
  SubtitleCatalog catalog;
  std::string error = JsonFile::read(file, [&](const JsonFile::Field& root) {
    root.allow_only({"cues"});
    const JsonFile::Field cues = root.at("cues");
    if (!cues.json().is_object()) cues.fail("must be an object of sound names and their words");
    for (const auto& [name, _] : cues.json().items()) {
      catalog.cues_[name] = cues.at(name).as_string();
    }
  });
  // The callback fills catalog as it reads, so an error may leave it half filled; it is then
  // dropped and only the message is returned.
  if (!error.empty()) return Loaded<SubtitleCatalog>::failure(std::move(error));
  return Loaded<SubtitleCatalog>::success(std::move(catalog));
}

}  // namespace ih
