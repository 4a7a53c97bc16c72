#pragma once
// Turns a line renderer's points into a strip of quads that faces the camera, on the CPU,
// with the texture repeating along the line by distance.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace ih {

struct LineVertex {
  Vec3 position{0, 0, 0};
  /// x: distance along the line times texture_scale.x; y: 0 or texture_scale.y across it.
  Vec2 uv{0, 0};
  Vec4 color{1, 1, 1, 1};
};

struct LineStyle {
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::white();
  Color end_color = Color::white();
  Vec2 texture_scale{1, 1};
};

/// Appends the strip of `points` (world space) to the vertex and index lists; indices are
/// offset to the vertices already present. Fewer than two distinct points add nothing.
/// Returns the number of indices appended.
int append_line_strip(const std::vector<Vec3>& points, const LineStyle& style, Vec3 camera_position,
                      std::vector<LineVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace ih
