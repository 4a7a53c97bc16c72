/*
 * Lays the strike's start and end markers across whatever the player is looking at, redone on each
 * late update so the run follows the view. The heading is flattened first, so looking up or down
 * doesn't tilt it.
 */
#include "game/items/strike_run_markers.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/items/air_strike_movement.h"

namespace ih {

void StrikeRunMarkers::late_update() {
  Object* start = start_marker.get();
  Object* end = end_marker.get();
  const Transform* eye = nullptr;
  if (const Object* v = view.get(); v && v->active_in_hierarchy()) eye = &v->transform();
  if (!eye) {
    if (const Camera* cam = Camera::main(game_object().engine())) eye = &cam->transform();
  }
  if (!start || !end || !eye) return;
  Vec3 forward = eye->forward();
  forward.y = 0.0f;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
  const Vec3 right{forward.z, 0.0f, -forward.x};
  const float run = air_strike_movement::k_speed * air_strike_movement::k_lifetime;
  const Vec3 crossing = eye->position() + forward * ahead + Vec3(0, height, 0);
  // With a run of 100 and crossing_at 0.45, the start lies 45 to the left and the end 55 to the
  // right.
  const Vec3 from = crossing - right * (run * crossing_at);
  const Vec3 to = from + right * run;
  start->transform().set_position(from);
  start->transform().set_rotation(look_rotation(to - from));
  end->transform().set_position(to);
}

}  // namespace ih
