#pragma once
// SubtitleCatalog: the words of every spoken cue, by the name of its sound, read from
// data/subtitles.json. A sound with words is a voice: it plays at the voice volume and,
// with subtitles on, its words show while it plays.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game/data/json_file.h"

namespace ih {

class SubtitleCatalog {
 public:
  static constexpr const char* k_file_name = "subtitles.json";

  static Loaded<SubtitleCatalog> load(const std::filesystem::path& data_dir);
  static Loaded<SubtitleCatalog> load_file(const std::filesystem::path& file);

  /// The words of the sound named `clip`, or null for a sound without words.
  const std::string* words(std::string_view clip) const;
  const std::map<std::string, std::string, std::less<>>& cues() const { return cues_; }

 private:
  std::map<std::string, std::string, std::less<>> cues_;
};

}  // namespace ih
