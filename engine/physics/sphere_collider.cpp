/*
 * Stores the radius without its sign, then reports the geometry change.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace ih {

void SphereCollider::set_radius(float radius) {
  radius_ = std::abs(radius);
  geometry_changed();
}

}  // namespace ih
