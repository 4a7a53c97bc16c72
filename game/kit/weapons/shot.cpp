/*
 * Passes a shot's damage on to whatever the struck collider belongs to, and picks scattered
 * directions for pellets; neither function keeps state between calls.
 */
#include "game/kit/weapons/shot.h"

#include <cmath>

#include "engine/core/object.h"

namespace ih::kit {

bool deliver_damage(Object* hit_object, const DamageInfo& info) {
  if (!hit_object) return false;
  if (const HitZone* zone = hit_object->get_component<HitZone>()) {
    // A zone without a target ends the search here; the object's parents are not tried instead.
    if (!zone->target()) return false;
    zone->receive(info);
    return true;
  }
  Damageable* target = damageable_of(hit_object);
  if (!target) return false;
  target->take_damage(info);
  return true;
}

// `right` and `up` must be unit length and square to `forward`, or the cone is skewed. With a half
// angle of 4 degrees and a random value of 0.25, the square root gives 0.5 and the tilt is 2
// degrees.
Vec3 spread_direction(const Vec3& forward, const Vec3& right, const Vec3& up,
                      float half_angle_degrees, RandomGenerator& random) {
  if (half_angle_degrees <= 0.0f) return glm::normalize(forward);
  // sqrt keeps the density even over the disc instead of bunching at the centre.
  const float angle = glm::radians(half_angle_degrees) * std::sqrt(random.value());
  const float turn = random.range(0.0f, 6.2831853f);
  const Vec3 side = right * std::cos(turn) + up * std::sin(turn);
  return glm::normalize(glm::normalize(forward) + side * std::tan(angle));
}

}  // namespace ih::kit
