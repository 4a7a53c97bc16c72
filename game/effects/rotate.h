#pragma once
// rotate: keeps its object turning about one of its own axes (a fan, a flag on a turning
// mast); an axis it does not know is reported in the log every frame, so it gets noticed.
#include "game/effects/axis_turner.h"

namespace ih {

class rotate : public AxisTurner {
  IH_COMPONENT(rotate)

 protected:
  void on_unknown_axis() override;
};

}  // namespace ih
