#pragma once
// Plays the engine's audio model through SDL_mixer: every frame it reads the voices the
// sources are making and starts, stops and sets the volume of mixer channels to match.
#include <memory>
#include <string>

namespace ih {

class Engine;

class MixerAudio {
 public:
  MixerAudio();
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Opens the audio device. False with `error` set when there is none (the game then runs
  /// silent). `muted` (--mute) keeps the device closed and plays nothing.
  bool open(std::string& error, bool muted);
  /// Brings the mixer in line with the engine's voices; call once per frame.
  void update(Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ih
