/*
 * Each point becomes two vertices, pushed half a width to either side of the line, and each pair
 * of neighbouring points becomes two triangles. The first pass measures the total length, which
 * rejects degenerate input and later turns distance travelled into a 0 to 1 fraction. The second
 * pass uses that fraction to blend width and colour, while the texture's u follows the distance
 * itself.
 */
#include "platform/sdl/line_strip.h"

#include <cmath>

namespace ih {

namespace {

Vec4 lerp_color(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Any unit vector at right angles to `v`.
Vec3 any_perpendicular(Vec3 v) {
  // A line close to vertical switches to the X axis, because its cross product with Y would be
  // almost zero and could not be normalised.
  const Vec3 axis = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(v, axis));
}

}  // namespace

int append_line_strip(const std::vector<Vec3>& points, const LineStyle& style, Vec3 camera_position,
                      std::vector<LineVertex>& vertices, std::vector<uint32_t>& indices) {
  const size_t n = points.size();
  if (n < 2) return 0;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
  // The negated test also catches a NaN length. Returning here leaves both lists untouched and
  // keeps the later division by total valid.
  if (!(total > 1e-6f) || !std::isfinite(total)) return 0;

  const uint32_t base = static_cast<uint32_t>(vertices.size());
  float along = 0;
  Vec3 last_side{0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::length(points[i] - points[i - 1]);
    const Vec3 ahead = points[i + 1 < n ? i + 1 : i];
    const Vec3 behind = points[i > 0 ? i - 1 : 0];
    Vec3 tangent = ahead - behind;
    const float tangent_length = glm::length(tangent);
    // A zero tangent arises when a point's two neighbours coincide, as the middle of A, B, A does.
    tangent = tangent_length > 1e-6f ? tangent / tangent_length : Vec3(0, 0, 1);
    // The strip's side is across both the line and the view ray, so its face looks at the
    // camera; a line pointing straight at the camera keeps the side it had before.
    Vec3 side = glm::cross(tangent, camera_position - points[i]);
    const float side_length = glm::length(side);
    if (side_length > 1e-6f) side /= side_length;
    else side = glm::length(last_side) > 0.5f ? last_side : any_perpendicular(tangent);
    last_side = side;

    const float t = along / total;
    const float half = 0.5f * (style.start_width + (style.end_width - style.start_width) * t);
    const Vec4 color = lerp_color(style.start_color, style.end_color, t);
    const float u = along * style.texture_scale.x;
    vertices.push_back({points[i] - side * half, {u, 0.0f}, color});
    vertices.push_back({points[i] + side * half, {u, style.texture_scale.y}, color});
  }
  // Three points give 6 vertices and 12 indices.
  for (uint32_t s = 0; s + 1 < static_cast<uint32_t>(n); ++s) {
    const uint32_t a = base + s * 2;
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return static_cast<int>((n - 1) * 6);
}

}  // namespace ih
