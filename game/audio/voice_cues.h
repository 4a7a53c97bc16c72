#pragma once
// The spoken cues' own rules, for every player of sounds: a sound with words (the subtitle
// catalogue's) is a voice, so it plays at the player's voice volume and its words show as a
// subtitle for as long as it plays. Other sounds play as they are.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"

namespace ih {

class AudioSource;

/// The words on screen now: the last spoken cue's, until it has played out (real time, so a
/// pause does not hold them).
class Subtitles : public EngineService {
 public:
  explicit Subtitles(Engine& engine) : engine_(engine) {}
  static Subtitles& of(Engine& engine) { return engine.service<Subtitles>(); }

  void show(std::string words, double seconds);
  /// The words to show now; empty when none.
  const std::string& current() const;

 private:
  Engine& engine_;
  std::string words_;
  double until_ = 0;
};

/// Plays `clip` once through `source` at `volume_scale`; a spoken one at the voice volume,
/// its words handed to the subtitles.
void play_cue(Engine& engine, AudioSource& source, const AudioClipRef& clip, float volume_scale);

}  // namespace ih
