/*
 * Works out which part of a rectangle a sprite covers, both for drawing and for testing points.
 * Horizontal and vertical fills shrink the rectangle, a radial fill becomes a start angle with a
 * signed sweep, and fill_covers picks the form that applies. The setters keep origin and amount in
 * range, and the geometry relies on that.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace ih {

namespace {
int origin_count(FillMethod m) { return m == FillMethod::Radial360 ? 4 : 2; }

// fmod keeps the sign of its input, so -90 stays -90 and is then moved to 270.
float wrap360(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

void Image::set_fill_method(FillMethod method) {
  fill_method_ = method;
  if (fill_origin_ >= origin_count(method)) fill_origin_ = 0;
}

void Image::set_fill_origin(int origin) {
  fill_origin_ = std::clamp(origin, 0, origin_count(fill_method_) - 1);
}

void Image::set_fill_amount(float amount) {
  fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::set_native_size() {
  if (!sprite) return;
  RectTransform& rt = rect_transform();
  // Once the anchors meet, the parent adds no span and size_delta alone is the size.
  rt.anchor_max = rt.anchor_min;
  rt.size_delta = sprite->native_size;
}

Rect Image::filled_rect(const Rect& rect) const {
  if (type != ImageType::Filled) return rect;
  Rect r = rect;
  if (fill_method_ == FillMethod::Horizontal) {
    r.width = rect.width * fill_amount_;
    // The right edge stays put: width 200 at x 0 filled to 0.25 gives width 50 at x 150.
    if (fill_origin_ == static_cast<int>(OriginHorizontal::Right)) r.x = rect.x_max() - r.width;
  } else if (fill_method_ == FillMethod::Vertical) {
    r.height = rect.height * fill_amount_;
    if (fill_origin_ == static_cast<int>(OriginVertical::Top)) r.y = rect.y_max() - r.height;
  }
  return r;
}

RadialFill Image::radial_fill() const {
  // Indexed by Origin360, with angles measured y up: Bottom is 270, Right 0, Top 90, Left 180.
  static constexpr float k_origin_degrees[] = {270.0f, 0.0f, 90.0f, 180.0f};
  RadialFill f;
  f.start_degrees = k_origin_degrees[std::clamp(fill_origin_, 0, 3)];
  const float sweep = 360.0f * (fill_method_ == FillMethod::Radial360 ? fill_amount_ : 1.0f);
  f.sweep_degrees = fill_clockwise ? -sweep : sweep;
  return f;
}

bool Image::fill_covers(const Rect& rect, Vec2 point) const {
  if (!rect.contains(point)) return false;
  if (type != ImageType::Filled) return true;
  if (fill_method_ != FillMethod::Radial360) return filled_rect(rect).contains(point);
  if (fill_amount_ >= 1.0f) return true;
  // Without this, a point exactly on the start ray would pass the last test as 0 <= 0.
  if (fill_amount_ <= 0.0f) return false;
  const Vec2 d = point - rect.center();
  // The centre has no direction to measure, and it belongs to every non-empty pie.
  if (d.x == 0 && d.y == 0) return true;
  const RadialFill f = radial_fill();
  const float angle = glm::degrees(std::atan2(d.y, d.x));
  // Angle travelled from the start in the fill's direction.
  const float travelled = f.sweep_degrees < 0 ? wrap360(f.start_degrees - angle)
                                              : wrap360(angle - f.start_degrees);
  // Clockwise from Top at 0.25 sweeps -90: a point to the right (angle 0) has travelled 90 and is
  // covered, one to the left (180) has travelled 270 and is not.
  return travelled <= std::abs(f.sweep_degrees);
}

Rect Image::drawn_rect(const Rect& rect, Vec2 pivot) const {
  if (!preserve_aspect || !sprite || sprite->native_size.x <= 0 || sprite->native_size.y <= 0 ||
      rect.width <= 0 || rect.height <= 0) {
    return rect;
  }
  const float sprite_aspect = sprite->native_size.x / sprite->native_size.y;
  const float rect_aspect = rect.width / rect.height;
  Rect r = rect;
  // A sprite wider than the rect is limited by width: 200x100 in a 100x100 rect becomes 100x50,
  // and pivot.y 0.5 raises it by 25.
  if (sprite_aspect > rect_aspect) {
    r.height = rect.width / sprite_aspect;
    r.y = rect.y + (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * sprite_aspect;
    r.x = rect.x + (rect.width - r.width) * pivot.x;
  }
  return r;
}

}  // namespace ih
