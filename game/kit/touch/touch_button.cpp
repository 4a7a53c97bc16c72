#include "game/kit/touch/touch_button.h"

#include "game/kit/touch/touch_controls.h"

namespace ih {

void TouchButton::bind(MessageTable& t) { t.on("tap", &TouchButton::tap); }

int TouchButton::take_presses() {
  const int n = presses_;
  presses_ = 0;
  return n;
}

void TouchButton::tap() {
  if (!is_interactable()) return;
  ++presses_;
  on_pressed.invoke();
}

void TouchButton::on_pointer_down(PointerEventData& event) {
  if (!is_interactable() || held()) return;  // a second finger on a held button changes nothing
  Selectable::on_pointer_down(event);
  pointer_id_ = event.pointer_id;
  ++presses_;
  on_pressed.invoke();
}

void TouchButton::on_pointer_up(PointerEventData& event) {
  if (event.pointer_id != pointer_id_) return;
  Selectable::on_pointer_up(event);
  pointer_id_ = k_no_pointer;
}

void TouchButton::on_drag(PointerEventData& event) {
  if (!drag_looks || event.pointer_id != pointer_id_) return;
  if (TouchControls* c = controls.get()) c->add_look_pixels(event.delta);
}

void TouchButton::on_disable() {
  // Hidden while held: the release will never arrive, so let go now.
  pointer_id_ = k_no_pointer;
  presses_ = 0;
  Selectable::on_disable();
}

}  // namespace ih
