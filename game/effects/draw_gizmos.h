#pragma once
// draw_gizmos: marks its object's place for the level designer with a sphere of its colour
// and size. It is a design-time marker only; the running game draws nothing for it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class draw_gizmos : public Component {
  IH_COMPONENT(draw_gizmos)

 public:
  Color color = Color::white();
  float size = 0.4f;  ///< radius of the marker sphere, metres
};

}  // namespace ih
