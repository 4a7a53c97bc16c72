/*
 * Derives the listener's clock from the engine's real-time clock by taking out paused time, and
 * joins the voices of the sources the engine finds into one list.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace ih {

AudioSystem& AudioSystem::of(Engine& engine) { return engine.service<AudioSystem>(); }

AudioSystem& AudioSystem::current() { return of(Engine::current()); }

void AudioSystem::set_volume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

double AudioSystem::real_clock() const { return engine_->time().realtime_precise(); }

double AudioSystem::listener_clock() const {
  const double now = real_clock();
  // With 3 s of earlier pauses and a pause begun at 10, a call at 12 gives 12 - 3 - 2 = 7, as it
  // did at 10.
  return now - paused_total_ - (paused_ ? now - pause_began_ : 0.0);
}

void AudioSystem::set_paused(bool paused) {
  // A repeated pause would otherwise move pause_began_ and lose the time already held.
  if (paused == paused_) return;
  const double now = real_clock();
  if (paused) {
    pause_began_ = now;
  } else {
    paused_total_ += now - pause_began_;
  }
  paused_ = paused;
}

std::vector<AudioVoice> AudioSystem::voices() const {
  std::vector<AudioVoice> out;
  for (AudioSource* s : engine_->find_objects_of_type<AudioSource>()) {
    const auto v = s->voices();
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

}  // namespace ih
