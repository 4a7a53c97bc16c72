/*
 * Stores radius and height without sign, then reports each change through geometry_changed.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

namespace ih {

void CapsuleCollider::set_radius(float radius) {
  radius_ = std::abs(radius);
  geometry_changed();
}

void CapsuleCollider::set_height(float height) {
  height_ = std::abs(height);
  geometry_changed();
}

}  // namespace ih
