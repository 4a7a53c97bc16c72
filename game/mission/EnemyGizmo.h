#pragma once
// EnemyGizmo: marks a point for the level designer with a sphere of its colour and radius.
// It is a design-time marker only; during a mission it does nothing.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class EnemyGizmo : public Component {
  IH_COMPONENT(EnemyGizmo)

 public:
  /// Colour of the marker sphere.
  Color color = Color::white();
  /// Radius of the marker sphere, metres.
  float radius = 0.4f;
};

}  // namespace ih
