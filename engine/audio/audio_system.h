#pragma once
// AudioSystem: the audio state one engine shares across its sources: the listener's volume
// and pause, the clock sources measure clip time with, and the list of voices a backend
// mixes. Audio runs in real (unscaled) time; the listener's pause stops that clock for every
// source that does not ignore it.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_voice.h"
#include "engine/engine.h"

namespace ih {

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine) : engine_(&engine) {}

  /// The engine's audio state, made on first use.
  static AudioSystem& of(Engine& engine);
  /// The current engine's.
  static AudioSystem& current();

  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void set_volume(float volume);
  bool paused() const { return paused_; }
  void set_paused(bool paused);

  /// Real seconds since start, less the time the listener was paused.
  double listener_clock() const;
  /// Real seconds since start.
  double real_clock() const;

  /// Every voice of the engine's active sources (the backend's mixing list).
  std::vector<AudioVoice> voices() const;

  /// Ids for voices, unique within the engine.
  uint64_t next_voice_id() { return ++last_voice_id_; }
  /// Counters of sounds started since the engine began.
  int plays_started() const { return plays_started_; }
  int one_shots_started() const { return one_shots_started_; }
  void count_play(bool one_shot) { ++(one_shot ? one_shots_started_ : plays_started_); }

 private:
  Engine* engine_;
  float volume_ = 1.0f;
  bool paused_ = false;
  double pause_began_ = 0;
  double paused_total_ = 0;
  uint64_t last_voice_id_ = 0;
  int plays_started_ = 0;
  int one_shots_started_ = 0;
};

}  // namespace ih
