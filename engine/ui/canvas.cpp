/*
 * Works out how a canvas maps to the screen: its scale, its size in canvas units and its sort
 * order. Scale and size come from the topmost canvas, found by climbing parent_canvas(), so a
 * nested canvas's own scaling settings have no effect on them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace ih {

namespace {
const Canvas* parent_canvas(const Canvas& c) {
  // The search starts at the parent; from the canvas's own object it would find itself and
  // root_canvas() would never end.
  const Transform* parent = c.transform().parent();
  return parent ? parent->game_object().get_component_in_parent<Canvas>() : nullptr;
}
}  // namespace

void Canvas::awake() {
  RectTransform::of(game_object());
  const AppServices& app = game_object().engine().app();
  screen_size = {static_cast<float>(app.screen_width), static_cast<float>(app.screen_height)};
}

void Canvas::set_match_width_or_height(float match) {
  // std::clamp would pass NaN through, so it is caught first.
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scale_factor() const {
  const Canvas& root = root_canvas();
  if (root.scale_mode == CanvasScaleMode::ConstantPixelSize) {
    return root.constant_scale_factor > 0 ? root.constant_scale_factor : 1.0f;
  }
  const Vec2 ref = root.reference_resolution;
  const Vec2 screen = root.screen_size;
  if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending in log space keeps 2x wider and 2x taller symmetric around the reference.
  const float log_w = std::log2(screen.x / ref.x);
  const float log_h = std::log2(screen.y / ref.y);
  // On a 3840x1080 screen against 1920x1080 the logs are 1 and 0, so a match of 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(log_w + (log_h - log_w) * root.match_);
}

Vec2 Canvas::canvas_size() const {
  const Canvas& root = root_canvas();
  return root.screen_size / scale_factor();
}

Rect Canvas::pixel_rect() const {
  const Vec2 s = root_canvas().screen_size;
  return {0, 0, s.x, s.y};
}

bool Canvas::is_root() const { return parent_canvas(*this) == nullptr; }

const Canvas& Canvas::root_canvas() const {
  const Canvas* c = this;
  while (const Canvas* p = parent_canvas(*c)) c = p;
  return *c;
}

Canvas& Canvas::root_canvas() {
  return const_cast<Canvas&>(static_cast<const Canvas*>(this)->root_canvas());
}

int Canvas::effective_sort_order() const {
  const Canvas* c = this;
  // Climbs until a canvas overrides sorting or has no canvas above it, and uses that one's order.
  while (!c->override_sorting) {
    const Canvas* p = parent_canvas(*c);
    if (!p) break;
    c = p;
  }
  return c->sort_order;
}

}  // namespace ih
