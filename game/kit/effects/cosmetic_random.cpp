/*
 * Picks a random unit direction by tilting the axis towards a random point on the circle around
 * it.
 */
#include "game/kit/effects/cosmetic_random.h"

#include <cmath>

namespace ih {

Vec3 CosmeticRandom::around(const Vec3& axis, float spread) {
  const Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
  const Vec3 helper = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, a));
  const Vec3 v = glm::cross(a, u);
  const float angle = range(0.0f, 6.2831853f);
  // Spread 0.5 tilts by up to 45 degrees.
  const float tilt = spread * range(0.0f, 1.0f) * 1.5707963f;
  return glm::normalize(a * std::cos(tilt) + (u * std::cos(angle) + v * std::sin(angle)) * std::sin(tilt));
}

}  // namespace ih
