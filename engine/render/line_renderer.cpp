/*
 * Edits a line's points and turns them into world space; length() measures the converted points,
 * so the object's scale counts when they are local.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace ih {

void LineRenderer::set_position_count(int count) {
  // A negative count empties the list; existing points below the new count are kept.
  positions.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0, 0, 0));
}

void LineRenderer::set_position(int index, Vec3 position) {
  if (index < 0 || index >= position_count()) {
    Log::error("LineRenderer.set_position: index " + std::to_string(index) + " out of " +
               std::to_string(position_count()) + " (" + game_object().path() + ")");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::get_position(int index) const {
  if (index < 0 || index >= position_count()) return Vec3(0, 0, 0);
  return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::world_positions() const {
  if (use_world_space) return positions;
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (const Vec3& p : positions) out.push_back(transform().transform_point(p));
  return out;
}

float LineRenderer::length() const {
  const std::vector<Vec3> w = world_positions();
  float total = 0;
  // Starting at 1 gives 0 for fewer than two points; (0,0,0), (3,0,0), (3,4,0) give 3 + 4 = 7.
  for (size_t i = 1; i < w.size(); ++i) total += glm::length(w[i] - w[i - 1]);
  return total;
}

}  // namespace ih
