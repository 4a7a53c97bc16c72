#pragma once
// rotate1: keeps its object turning about one of its own axes, like `rotate`, and quietly
// holds still on an axis it does not know.
#include "game/effects/axis_turner.h"

namespace ih {

class rotate1 : public AxisTurner {
  IH_COMPONENT(rotate1)
};

}  // namespace ih
