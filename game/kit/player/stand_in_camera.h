#pragma once
// StandInCamera: a camera that looks over the scene while the player's own camera is off (the
// mission's start panel keeps the player switched off). It steps aside, disabling its camera,
// as soon as another main camera is active, and comes back when there is none.
#include "engine/core/component.h"

namespace ih {

class StandInCamera : public Component {
  IH_COMPONENT(StandInCamera)

 protected:
  void late_update() override;
};

}  // namespace ih
