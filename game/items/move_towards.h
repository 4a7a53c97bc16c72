#pragma once
// Straight-line steps shared by the aircraft, its missiles and the rocket.
#include "engine/core/math.h"

namespace ih {

/// `current` moved towards `target` by at most `max_step`; it lands exactly on the target
/// instead of overshooting it.
inline Vec3 move_towards(const Vec3& current, const Vec3& target, float max_step) {
  const Vec3 to = target - current;
  const float distance = glm::length(to);
  if (distance <= max_step || distance == 0.0f) return target;
  return current + to / distance * max_step;
}

/// The engine's approximate vector equality: closer than a hundred-thousandth of a unit.
inline bool approximately_equal(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace ih
