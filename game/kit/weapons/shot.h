#pragma once
// Shared pieces of a shot: handing a hit to whatever can be hurt behind a collider, and
// scattering an aim direction inside a cone.
#include "engine/core/math.h"
#include "engine/random/random.h"
#include "game/kit/damage.h"

namespace ih {

class Object;

namespace kit {

/// Hands the hit to the object's HitZone (which applies its multiplier and head flag), else to
/// the Damageable on the object or its parents. False when nothing there can be hurt.
bool deliver_damage(Object* hit_object, const DamageInfo& info);

/// A unit direction within `half_angle_degrees` of `forward`, spread evenly over the cone's
/// disc; `right` and `up` are the aim's own axes.
Vec3 spread_direction(const Vec3& forward, const Vec3& right, const Vec3& up,
                      float half_angle_degrees, RandomGenerator& random);

}  // namespace kit
}  // namespace ih
