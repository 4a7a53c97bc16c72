#pragma once
// SoundBank: the game's sound files, found once per engine in one folder (data/audio) and
// handed out by name, so every scene shares the same clip objects. Lengths are read from the
// files themselves, so clip timing holds without an audio device; a name with no file is
// logged once and answered with a silent clip of a fixed length.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"

namespace ih {

class SoundBank : public EngineService {
 public:
  /// Length of the silent clip that stands in for a missing file.
  static constexpr double k_missing_seconds = 1.0;
  /// Length assumed for a file whose header cannot be read (the backend corrects it).
  static constexpr double k_unreadable_seconds = 1.0;
  static constexpr const char* k_extension = ".ogg";

  /// Starts without a folder (every sound silent) until set_folder; the game's bootstrap
  /// points it at the data folder's sounds.
  explicit SoundBank(Engine& engine);

  /// The engine's bank, made on first use.
  static SoundBank& of(Engine& engine);

  /// Points the bank at another folder; clips handed out before stay valid.
  void set_folder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }

  /// The clip of `name` (the file name without extension), loading the folder on first use.
  AudioClipRef clip(std::string_view name);
  /// The numbered clips `stem`_1, `stem`_2 ... in order; a lone `stem` file makes a pool of
  /// one, and no file at all a pool of one silent clip (logged).
  std::vector<AudioClipRef> pool(std::string_view stem);
  /// True when the folder holds a file of that name.
  bool has(std::string_view name);
  /// Names of every file found, sorted.
  std::vector<std::string> names();
  /// Names asked for that had no file, in the order they were first asked for.
  const std::vector<std::string>& missing() const { return missing_; }

  /// Seconds of sound in an Ogg Vorbis file, from its header and last page; empty when the
  /// file cannot be read, is not Ogg Vorbis or holds no sound.
  static std::optional<double> ogg_seconds(const std::filesystem::path& file);

 private:
  /// Scans the folder once (again after set_folder).
  void ensure_loaded();
  AudioClipRef stand_in(std::string_view name);

  std::filesystem::path folder_;
  bool loaded_ = false;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::map<std::string, AudioClipRef, std::less<>> stand_ins_;
  std::vector<std::string> missing_;
};

}  // namespace ih
