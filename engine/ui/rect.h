#pragma once
// Rect: an axis-aligned rectangle given by its minimum corner and size. UI code uses it in
// canvas units and screen pixels (y up); the immediate-mode GUI uses it with y down.
#include "engine/core/math.h"

namespace ih {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect min_max(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 position() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float x_max() const { return x + width; }
  float y_max() const { return y + height; }

  /// Edges count as inside, so neighbouring rectangles leave no gap between them.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  /// Point at normalised coordinates (0,0 = min corner, 1,1 = max corner).
  Vec2 point_at(Vec2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }
  /// Normalised coordinates of a point (inverse of point_at; 0 on an empty axis).
  Vec2 normalized_of(Vec2 p) const {
    return {width != 0 ? (p.x - x) / width : 0.0f, height != 0 ? (p.y - y) / height : 0.0f};
  }
  Rect scaled(float s) const { return {x * s, y * s, width * s, height * s}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ih
