/*
 * Predicts the closest pass from two successive positions, starts the clip half its length before
 * it, then only tunes the volume by distance.
 */
#include "game/items/flyby_sound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/kit/effects/view_point.h"

namespace ih {

void FlybySound::update() {
  Engine& engine = game_object().engine();
  const float dt = engine.time().delta_time();
  const Vec3 at = transform().position();
  ViewPoint& view = ViewPoint::of(engine);
  auto* source = get_component<AudioSource>();
  if (!source || !clip || dt <= 0.0f || !view.known()) return;
  const Vec3 ear = view.position();
  const float distance = glm::length(at - ear);
  // With the defaults, 25 gives 1, 212.5 gives 0.5 and 400 or more gives 0.
  const float loudness = std::clamp((silent_at - distance) / (silent_at - full_at), 0.0f, 1.0f);
  if (started_) {
    source->set_volume(loudness);
    return;
  }
  if (have_last_) {
    // Seconds until the closest point of the flight, going on as it flies now.
    const Vec3 velocity = (at - last_) / dt;
    const float speed2 = glm::dot(velocity, velocity);
    // An ear 80 ahead at speed 40 gives 3200 / 1600 = 2 s, when a 4 s clip starts; once passed,
    // the time is negative and it starts at once.
    const float to_closest = speed2 > 1e-4f ? glm::dot(ear - at, velocity) / speed2 : 0.0f;
    if (to_closest <= clip->length() * 0.5f) {
      started_ = true;
      source->clip = clip;
      source->set_volume(loudness);
      source->play();
    }
  }
  last_ = at;
  have_last_ = true;
}

}  // namespace ih
