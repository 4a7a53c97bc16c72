/*
 * Stores box sizes without sign, so -2 becomes 2.
 */
#include "engine/physics/box_collider.h"

namespace ih {

void BoxCollider::set_size(const Vec3& size) {
  size_ = glm::abs(size);
  geometry_changed();
}

}  // namespace ih
