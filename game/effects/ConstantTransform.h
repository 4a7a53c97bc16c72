#pragma once
// ConstantTransform: moves and turns its object at a steady rate every frame (a slowly
// spinning showcase model, a drifting prop).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace ih {

class ConstantTransform : public Component {
  IH_COMPONENT(ConstantTransform)

 public:
  Vec3 translation{0, 0, 0};   ///< units per second
  Space translationSpace = Space::World;
  Vec3 rotation{0, 0, 0};      ///< Euler degrees per second
  Space rotationSpace = Space::World;

 protected:
  void update() override;
};

}  // namespace ih
