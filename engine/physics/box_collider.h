#pragma once
// BoxCollider: a box of `size` around `center`, turned with its object and scaled by the
// object's world scale on each axis.
#include "engine/physics/collider.h"

namespace ih {

class BoxCollider : public Collider {
  IH_COMPONENT(BoxCollider)

 public:
  BoxCollider() : Collider(Shape::Box) {}

  /// Full size on each local axis, before scale.
  const Vec3& size() const { return size_; }
  void set_size(const Vec3& size);
};

}  // namespace ih
