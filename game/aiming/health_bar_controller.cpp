/*
 * Turns each change_health message into a scale and an offset of the foreground object.
 */
#include "game/aiming/health_bar_controller.h"

#include <algorithm>

#include "engine/core/object.h"

namespace ih {

void health_bar_controller::bind(MessageTable& t) {
  t.on("change_health", &health_bar_controller::change_health);
}

void health_bar_controller::change_health(int health_value) {
  Object* fg = fg_object.get();
  if (!fg) return;
  const float c = std::clamp(static_cast<float>(health_value) / 100.0f, 0.0f, 1.0f);
  fg->transform().set_local_scale({c, 1, 1});
  // At health 40, c is 0.4 and the offset -0.9, so a 3-unit-wide bar keeps its left end at -1.5.
  fg->transform().set_local_position({-1.5f * (1.0f - c), 0, 0});
}

}  // namespace ih
