#pragma once
// Rotate: spins its object fast about its own z axis, 1000 degrees a second (a propeller, a
// loading spinner). Its files carry the axis in their name so that they and `rotate`'s
// differ on file systems that ignore case.
#include "engine/core/component.h"

namespace ih {

class Rotate : public Component {
  IH_COMPONENT(Rotate)

 public:
  static constexpr float k_degrees_per_second = 1000.0f;

 protected:
  void update() override;
};

}  // namespace ih
