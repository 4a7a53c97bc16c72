#pragma once
// Ray: a half-line from an origin along a unit direction (camera picking, physics casts).
#include "engine/core/math.h"

namespace ih {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Ray() = default;
  /// The direction is normalised (a zero direction becomes +Z).
  Ray(Vec3 o, Vec3 d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : Vec3(0, 0, 1)) {}
  Vec3 get_point(float distance) const { return origin + direction * distance; }
};

}  // namespace ih
