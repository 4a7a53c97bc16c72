#pragma once
// LineRenderer: draws a strip through a list of points (tracers, laser sights, trails),
// textured along its length.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace ih {

class LineRenderer : public Renderer {
  IH_COMPONENT(LineRenderer)

 public:
  /// Points in world space, or in the object's space when use_world_space is off.
  std::vector<Vec3> positions;
  bool use_world_space = true;
  float start_width = 0.1f;
  float end_width = 0.1f;
  Color start_color = Color::white();
  Color end_color = Color::white();
  /// Texture repeats per world unit along the line (x) and across it (y).
  Vec2 texture_scale{1, 1};

  int position_count() const { return static_cast<int>(positions.size()); }
  /// Resizes the list (new points at the origin).
  void set_position_count(int count);
  /// Sets one point; an index outside the list is logged and ignored.
  void set_position(int index, Vec3 position);
  Vec3 get_position(int index) const;
  void set_width(float width) { start_width = end_width = width; }
  /// The points in world space.
  std::vector<Vec3> world_positions() const;
  /// Length of the strip in world units.
  float length() const;
};

}  // namespace ih
