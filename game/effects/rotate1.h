#pragma once
// rotate1: keeps its object turning about one of its own axes, like `rotate`, and quietly
// holds still on an axis it does not know.
#include <string>

#include "engine/core/component.h"

namespace ih {

class rotate1 : public Component {
  IH_COMPONENT(rotate1)

 public:
  /// "y" (degrees a frame), "x", "z", "-x" or "-z" (degrees a second).
  std::string rotate_along = "y";
  float speed = 10.0f;

 protected:
  void update() override;
};

}  // namespace ih
