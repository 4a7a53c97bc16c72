#pragma once
// StepRotation: turns its object about the vertical in equal steps, a new step every `delay`
// seconds, easing into each one (a radar dish sweeping the compass point by point).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class StepRotation : public Component {
  IH_COMPONENT(StepRotation)

 public:
  int segments = 4;       ///< steps to a full turn
  float delay = 0.25f;    ///< seconds of game time between steps
  float i = 0;            ///< the step reached, as a share of a full turn (0..1)
  float t = 0;            ///< seconds since the last step
  Quat targetRotation{1, 0, 0, 0};

 protected:
  void update() override;
};

}  // namespace ih
