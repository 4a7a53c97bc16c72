#pragma once
// CapsuleCollider: a capsule along the object's local Y axis, `height` from end to end
// (never less than its diameter); the radius scales with the larger of the X and Z world
// scales, the height with the Y scale.
#include "engine/physics/collider.h"

namespace ih {

class CapsuleCollider : public Collider {
  IH_COMPONENT(CapsuleCollider)

 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}

  float radius() const { return radius_; }
  void set_radius(float radius);
  /// End-to-end length including both caps.
  float height() const { return height_; }
  void set_height(float height);
};

}  // namespace ih
