#pragma once
// MissileTrail: the smoke trail behind a missile: the line renderer on the same object is fed
// the missile's recent positions, newest first, and the tail shrinks away once it stops.
#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class MissileTrail : public Component {
  IH_COMPONENT(MissileTrail)

 public:
  /// Most points kept (the trail's length is about this times the sample spacing).
  int max_points = 28;
  /// A new point is laid once the missile has moved this far from the last one.
  float spacing = 0.9f;
  /// Points dropped from the tail per second while the missile stands still.
  float fade_points_per_second = 30.0f;

  /// Number of points the trail holds now.
  int point_count() const { return static_cast<int>(points_.size()); }

 protected:
  void start() override;
  void late_update() override;

 private:
  void publish();

  std::deque<Vec3> points_;
  float fade_ = 0.0f;
};

}  // namespace ih
