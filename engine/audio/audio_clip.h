#pragma once
// AudioClip: a sound the game plays, shared by every source that plays it. The engine only
// needs its length; a backend hangs its decoded samples on `native`.
#include <memory>
#include <string>

namespace ih {

class AudioClip {
 public:
  AudioClip(std::string name, double length_seconds, std::string path = {});

  /// A clip of a given length with no samples (tests, headless runs).
  static std::shared_ptr<AudioClip> create(std::string name, double length_seconds);
  /// A clip backed by a sound file; the backend decodes it and may correct the length.
  static std::shared_ptr<AudioClip> from_file(std::string name, std::string path,
                                              double length_seconds);

  const std::string& name() const { return name_; }
  /// Sound file path relative to the assets folder (empty for made-up clips).
  const std::string& path() const { return path_; }
  /// Seconds at pitch 1 (never negative).
  double length() const { return length_; }
  void set_length(double seconds);

  /// Backend-owned sample data (decoded chunk); opaque to the engine.
  const std::shared_ptr<void>& native() const { return native_; }
  void set_native(std::shared_ptr<void> data) { native_ = std::move(data); }

 private:
  std::string name_;
  std::string path_;
  double length_ = 0;
  std::shared_ptr<void> native_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace ih
