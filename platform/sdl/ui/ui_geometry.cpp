/*
 * Works out positions and texture coordinates for the UI as plain values, with no state shared
 * between calls. Rectangles become corner lists or cropped quads, and a radial fill becomes a fan
 * outline that with_uvs then pairs with the picture. The fan functions keep their points in
 * drawing order, which the triangles built from them rely on. Text boxes and top-left rectangles
 * are placed in the same y-up pixels.
 */
#include "platform/sdl/ui/ui_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace ih {

namespace {
constexpr float k_epsilon_degrees = 1e-3f;

// fmod keeps the sign of its input, so negative angles need the extra turn: -90 becomes 270.
float wrap360(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

/// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 rim_point(Vec2 centre, Vec2 half, float degrees) {
  const float r = glm::radians(degrees);
  const Vec2 d{std::cos(r), std::sin(r)};
  // The ray leaves through whichever side it reaches first, hence the smaller distance. With half
  // sizes 100 and 50 at 45 degrees the sides are 141.4 and 70.7 away, giving the point (50, 50)
  // from the centre. A component near zero is skipped, as that pair of sides is never reached.
  float t = std::numeric_limits<float>::max();
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  Vec2 p = centre + d * t;
  // Snap onto the edge the ray hit so rounding never leaves the rectangle.
  p.x = std::clamp(p.x, centre.x - half.x, centre.x + half.x);
  p.y = std::clamp(p.y, centre.y - half.y, centre.y + half.y);
  return p;
}
}  // namespace

std::vector<UiVertex> quad_corners(const Rect& rect, const Rect& uv) {
  return {{rect.min(), uv.min()},
          {{rect.x_max(), rect.y}, {uv.x_max(), uv.y}},
          {rect.max(), uv.max()},
          {{rect.x, rect.y_max()}, {uv.x, uv.y_max()}}};
}

// Takes the list by value, so the caller's copy is unchanged. The uvs stay with their corners,
// which makes the picture turn too.
std::vector<UiVertex> turned(std::vector<UiVertex> points, Vec2 centre, float degrees) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  for (UiVertex& p : points) {
    const Vec2 d = p.position - centre;
    p.position = centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  }
  return points;
}

Rect crop_uv(const Rect& full, const Rect& part, const Rect& uv) {
  const Vec2 n0 = full.normalized_of(part.min());
  const Vec2 n1 = full.normalized_of(part.max());
  return Rect::min_max(uv.point_at(n0), uv.point_at(n1));
}

// The uvs are cropped along with the rectangle, so a partial fill uncovers the picture instead of
// squeezing it.
UvQuad linear_fill_quad(const Rect& full, const Rect& filled, const Rect& uv) {
  return {filled, crop_uv(full, filled, uv)};
}

std::vector<Vec2> radial_fill_polygon(const Rect& rect, const RadialFill& fill) {
  const float sweep = std::abs(fill.sweep_degrees);
  // Written as a negated comparison so that a NaN sweep also gives an empty outline.
  if (!(sweep > k_epsilon_degrees) || rect.width == 0 || rect.height == 0) return {};
  if (sweep >= 360.0f - k_epsilon_degrees) {
    return {rect.min(), {rect.x_max(), rect.y}, rect.max(), {rect.x, rect.y_max()}};
  }
  const Vec2 centre = rect.center();
  const Vec2 half{std::abs(rect.width) * 0.5f, std::abs(rect.height) * 0.5f};
  // Angle of the top right corner; the others mirror it. A 200 by 100 rectangle has corners at
  // about 26.6, 153.4, 206.6 and 333.4 degrees.
  const float corner = glm::degrees(std::atan2(half.y, half.x));
  const std::array<float, 4> corner_angles{corner, 180.0f - corner, 180.0f + corner,
                                           360.0f - corner};
  const bool counter_clockwise = fill.sweep_degrees > 0;
  // Corners the sweep passes, by how far along the sweep they lie.
  std::vector<std::pair<float, float>> passed;
  for (float a : corner_angles) {
    const float along = counter_clockwise ? wrap360(a - fill.start_degrees)
                                          : wrap360(fill.start_degrees - a);
    // Corners at either end of the sweep are dropped, since the start and end points already cover
    // them. In that rectangle, a start of 90 and a sweep of -120 put the corners 63.4, 296.6,
    // 243.4 and 116.6 degrees along, so only the top right and bottom right are passed.
    if (along > k_epsilon_degrees && along < sweep - k_epsilon_degrees) passed.emplace_back(along, a);
  }
  // The corner angles run counter-clockwise from +X, not from the start angle, so without sorting
  // the rim could double back on itself.
  std::sort(passed.begin(), passed.end());

  std::vector<Vec2> points;
  points.reserve(passed.size() + 3);
  points.push_back(centre);
  points.push_back(rim_point(centre, half, fill.start_degrees));
  for (const auto& corner_passed : passed) points.push_back(rim_point(centre, half, corner_passed.second));
  points.push_back(rim_point(centre, half, fill.start_degrees + fill.sweep_degrees));
  return points;
}

std::vector<UiVertex> with_uvs(const std::vector<Vec2>& points, const Rect& rect, const Rect& uv) {
  std::vector<UiVertex> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back({p, uv.point_at(rect.normalized_of(p))});
  return out;
}

// A size larger than the area is not clipped: it overhangs the side away from the anchor, or both
// sides equally when centred. Only the position is rounded.
Rect anchored_box(const Rect& area, Vec2 size, TextAnchor anchor) {
  float x = area.x, y = area.y;
  switch (horizontal_align(anchor)) {
    case HorizontalAlign::Left: x = area.x; break;
    case HorizontalAlign::Center: x = area.x + (area.width - size.x) * 0.5f; break;
    case HorizontalAlign::Right: x = area.x_max() - size.x; break;
  }
  switch (vertical_align(anchor)) {
    case VerticalAlign::Upper: y = area.y_max() - size.y; break;
    case VerticalAlign::Middle: y = area.y + (area.height - size.y) * 0.5f; break;
    case VerticalAlign::Lower: y = area.y; break;
  }
  // Whole pixels keep glyph edges as sharp as they were rasterised.
  return {std::round(x), std::round(y), size.x, size.y};
}

// With a screen 600 high, a rectangle at y 10 and 30 high gets its bottom edge at 560.
Rect top_left_to_screen(const Rect& rect, float screen_height) {
  return {rect.x, screen_height - rect.y - rect.height, rect.width, rect.height};
}

}  // namespace ih
