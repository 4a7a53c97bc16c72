#pragma once
// rotate: keeps its object turning about one of its own axes (a fan, a flag on a turning
// mast); an axis it does not know is reported in the log every frame, so it gets noticed.
#include <string>

#include "engine/core/component.h"

namespace ih {

class rotate : public Component {
  IH_COMPONENT(rotate)

 public:
  /// "y" (degrees a frame), "x", "z", "-x" or "-z" (degrees a second).
  std::string rotate_along = "y";
  float speed = 10.0f;

 protected:
  void update() override;
};

}  // namespace ih
