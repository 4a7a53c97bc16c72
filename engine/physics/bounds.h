#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half size.
#include "engine/core/math.h"

namespace ih {

struct Bounds {
  Vec3 center{0, 0, 0};
  /// Half the size on each axis.
  Vec3 extents{0, 0, 0};

  static Bounds from_min_max(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  /// True when the point is inside or on the surface.
  bool contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(other.center - center);
    const Vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  /// Grows the box to hold the point.
  void encapsulate(const Vec3& p) { *this = from_min_max(glm::min(min(), p), glm::max(max(), p)); }
};

}  // namespace ih
