#pragma once
// bl_IndicatorInfo: one request for a directional hit indicator toward an attacker.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Object;

struct bl_IndicatorInfo {
  /// An indicator toward `direction`, the world point the hit came from.
  explicit bl_IndicatorInfo(const Vec3& direction) : Direction(direction) {}

  Vec3 Direction{0, 0, 0};
  /// Alpha 0 leaves the colour to the overlay.
  ::ih::Color Color{1, 1, 1, 0};
  /// One indicator per attacker: a new request from the same sender refreshes its indicator.
  Ref<Object> Sender;
  /// (0, 0) leaves the size to the overlay.
  Vec2 Size{0, 0};
  bool ShowDistance = false;
  /// Seconds the indicator stays.
  float TimeToShow = 7.0f;
  /// How far, in canvas units, the indicator stands out from the overlay's ring.
  float PivotSize = 20.0f;
};

}  // namespace ih
