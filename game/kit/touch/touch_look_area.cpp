/*
 * Keeps the ids of the pointers pressed on the area and passes on the drag deltas of those alone,
 * so several fingers add up in the controls.
 */
#include "game/kit/touch/touch_look_area.h"

#include <algorithm>

#include "game/kit/touch/touch_controls.h"

namespace ih {

bool TouchLookArea::owns(int pointer_id) const {
  return std::find(pointers_.begin(), pointers_.end(), pointer_id) != pointers_.end();
}

void TouchLookArea::on_pointer_down(PointerEventData& event) {
  // An id listed twice would make finger_count too high.
  if (!owns(event.pointer_id)) pointers_.push_back(event.pointer_id);
}

void TouchLookArea::on_drag(PointerEventData& event) {
  if (!owns(event.pointer_id)) return;
  if (TouchControls* c = controls.get()) c->add_look_pixels(event.delta);
}

void TouchLookArea::on_pointer_up(PointerEventData& event) {
  pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), event.pointer_id), pointers_.end());
}

}  // namespace ih
