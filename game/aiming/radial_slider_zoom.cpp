/*
 * Turns a vertical drag into a zoom value. A pointer press arms the component, and late_update
 * then claims the first touch that begins, follows only that finger and lets go when it lifts.
 * Each move goes through value_change to redraw the arc and the knob, and is also sent as a
 * message to the object tagged "gun". The finger id is -1 while no touch is claimed.
 */
#include "game/aiming/radial_slider_zoom.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/weapons/weapon_holder.h"

namespace ih {

void radial_slider_zoom::bind(MessageTable& t) {
  t.on("value_change", &radial_slider_zoom::value_change);
  t.on("not_move_at_this_id", &radial_slider_zoom::not_move_at_this_id);
}

void radial_slider_zoom::start() { player_obj = Ref<Object>(game_object().engine().find_with_tag("Player")); }

void radial_slider_zoom::on_pointer_down(PointerEventData&) { can_save_value = true; }

void radial_slider_zoom::not_move_at_this_id(int) {}

float radial_slider_zoom::screen_height() const {
  if (const auto* rt = game_object().get_component<RectTransform>()) {
    // The canvas's size is preferred, then the main camera's; 1080 is the last resort when neither
    // exists.
    if (const Canvas* c = rt->canvas()) return c->root_canvas().screen_size.y;
  }
  if (const Camera* cam = Camera::main(game_object().engine())) return cam->screen_size.y;
  return 1080.0f;
}

void radial_slider_zoom::release() {
  can_save_value = false;
  slider_finger_id = -1;
  // Nothing in the mission needs to hear these; a scene without a receiver is fine.
  send_message(player_obj.get(), k_now_move, {}, SendOptions::DontRequireReceiver);
}

void radial_slider_zoom::late_update() {
  if (!can_save_value) return;
  const InputState& input = game_object().engine().input();
  // Covers a press whose touch vanished without an Ended or Canceled phase being seen here;
  // otherwise the slider would stay armed.
  if (input.touch_count() == 0) {
    release();
    return;
  }
  for (const Touch& touch : input.touches()) {
    // Once a finger is claimed, further touches that begin are ignored until release resets the
    // id.
    if (touch.phase == TouchPhase::Began && slider_finger_id == -1) {
      slider_finger_id = touch.finger_id;
      send_message(player_obj.get(), k_do_not_move, touch.finger_id, SendOptions::DontRequireReceiver);
      if (!touch_start) {
        start_pos_val = touch.position.y;
        touch_start = true;
      }
    }
    if (touch.phase == TouchPhase::Moved && touch.finger_id == slider_finger_id) {
      final_change = start_pos_val - touch.position.y;
      const float h = screen_height();
      // With a start at y = 400, dragging to 300 gives 100 * 100 / 400 = 25, and reaching y = 0
      // gives 100.
      _value = 100.0f * final_change / (h - (h - start_pos_val));
      value_change(_value);
      send_message(game_object().engine().find_with_tag("gun"), WeaponHolder::k_fov_radial_slider_value, _value,
                   SendOptions::DontRequireReceiver);
    }
    if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) &&
        touch.finger_id == slider_finger_id) {
      release();
    }
  }
}

void radial_slider_zoom::value_change(float v) {
  // Written as a negated comparison so that NaN is rejected along with negative values.
  if (!(v >= 0.0f) || v >= 100.0f) return;
  // A value of 50 fills 0.5 * 155 / 360, about 0.215 of the circle, or 77.5 degrees.
  const float fill = v / 100.0f * k_arc_degrees / 360.0f;
  if (Image* bar = _bar.get()) bar->set_fill_amount(fill);
  if (RectTransform* knob = button.get()) {
    knob->transform().set_local_euler_angles({0, 0, -fill * 360.0f});
  }
  if (RectTransform* face = knob_face.get()) {
    // The arc starts at the top and runs clockwise, as the knob turns.
    const float degrees = 90.0f - fill * 360.0f;
    // Continuing with 50, the face sits at 90 - 77.5 = 12.5 degrees above the horizontal, on the
    // right.
    const float radians = degrees * 3.14159265358979f / 180.0f;
    face->anchored_position = {knob_radius * std::cos(radians), knob_radius * std::sin(radians)};
  }
}

}  // namespace ih
