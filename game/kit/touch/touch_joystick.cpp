#include "game/kit/touch/touch_joystick.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ih {

void TouchJoystick::on_pointer_down(PointerEventData& event) {
  if (held()) return;  // the first finger keeps the stick
  pointer_id_ = event.pointer_id;
  follow(event.position);
}

void TouchJoystick::on_drag(PointerEventData& event) {
  if (event.pointer_id == pointer_id_) follow(event.position);
}

void TouchJoystick::on_pointer_up(PointerEventData& event) {
  if (event.pointer_id == pointer_id_) release();
}

void TouchJoystick::on_disable() { release(); }

void TouchJoystick::release() {
  pointer_id_ = k_no_pointer;
  axes_ = {0, 0};
  if (RectTransform* k = knob.get()) k->anchored_position = {0, 0};
}

void TouchJoystick::follow(Vec2 screen_point) {
  RectTransform* ring = base.get();
  if (!ring) ring = get_component<RectTransform>();
  if (!ring || radius <= 0) return;
  Canvas* canvas = ring->canvas();
  const float scale = canvas ? canvas->root_canvas().scale_factor() : 1.0f;
  const float radius_px = radius * scale;
  Vec2 offset = (screen_point - ring->screen_pivot()) / radius_px;
  const float length = glm::length(offset);
  if (length > 1.0f) offset /= length;  // the knob stops at the rim; direction still counts
  if (RectTransform* k = knob.get()) k->anchored_position = offset * radius;

  // Rescale past the dead zone so a push to the rim still reads as full speed.
  const float clamped = std::min(length, 1.0f);
  if (clamped <= dead_zone || dead_zone >= 1.0f) {
    axes_ = {0, 0};
  } else {
    axes_ = offset / clamped * ((clamped - dead_zone) / (1.0f - dead_zone));
  }
}

}  // namespace ih
