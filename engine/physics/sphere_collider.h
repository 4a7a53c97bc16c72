#pragma once
// SphereCollider: a sphere around `center`; its radius grows with the largest axis of the
// object's world scale.
#include "engine/physics/collider.h"

namespace ih {

class SphereCollider : public Collider {
  IH_COMPONENT(SphereCollider)

 public:
  SphereCollider() : Collider(Shape::Sphere) {}

  float radius() const { return radius_; }
  void set_radius(float radius);
};

}  // namespace ih
