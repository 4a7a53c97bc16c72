/*
 * Runs the shared turning: update() asks turn_for() for the frame's angles and applies them, or
 * calls the subclass hook when there are none.
 */
#include "game/effects/axis_turner.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

std::optional<Vec3> AxisTurner::turn_for(std::string_view rotate_along, float speed, float dt) {
  if (rotate_along == "y") return Vec3(0, speed, 0);
  const float step = speed * dt;
  if (rotate_along == "x") return Vec3(step, 0, 0);
  if (rotate_along == "z") return Vec3(0, 0, step);
  if (rotate_along == "-x") return Vec3(-step, 0, 0);
  if (rotate_along == "-z") return Vec3(0, 0, -step);
  return std::nullopt;
}

void AxisTurner::update() {
  // The test is for an empty result, not a zero turn: a known axis at speed 0 does not count as
  // unknown.
  if (const auto turn = turn_for(rotate_along, speed, game_object().engine().time().delta_time())) {
    transform().rotate(*turn, Space::Self);
  } else {
    on_unknown_axis();
  }
}

}  // namespace ih
