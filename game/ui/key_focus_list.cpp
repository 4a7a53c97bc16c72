#include "game/ui/key_focus_list.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/key_shortcut.h"

namespace ih {

bool KeyFocusList::pressable(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  const Button* b = buttons[static_cast<size_t>(index)].get();
  return b && b->is_interactable();
}

void KeyFocusList::on_enable() {
  enabled_frame_ = Time::frame_count();
  focused_ = -1;
  settle();
}

void KeyFocusList::move(int step) {
  for (int i = focused_ + step; i >= 0 && i < static_cast<int>(buttons.size()); i += step) {
    if (pressable(i)) {
      focused_ = i;
      return;
    }
  }
}

void KeyFocusList::settle() {
  if (!pressable(focused_)) {
    // Forward from where the focus was, else backward, else nothing to focus.
    const int from = focused_;
    move(+1);
    if (!pressable(focused_)) {
      focused_ = from < 0 ? static_cast<int>(buttons.size()) : from;
      move(-1);
    }
    if (!pressable(focused_)) focused_ = -1;
  }
  Object* frame = highlight.get();
  if (!frame) return;
  if (focused_ < 0) {
    frame->set_active(false);
    return;
  }
  // The frame follows the focused button as a stretched child, so it fits whatever its size.
  Button& target = *buttons[static_cast<size_t>(focused_)];
  if (frame->transform().parent() != &target.transform()) {
    frame->transform().set_parent(&target.transform(), false);
    RectTransform::of(*frame).stretch_to_parent();
  }
  frame->set_active(true);
}

void KeyFocusList::update() {
  if (Time::frame_count() != enabled_frame_ && !KeyShortcut::covered_by_modal(game_object())) {
    // The gamepad's d-pad and A work the column as the arrows and Enter do.
    if (Input::get_key_down(KeyCode::Up) || Input::get_key_down(KeyCode::JoystickDpadUp)) move(-1);
    if (Input::get_key_down(KeyCode::Down) || Input::get_key_down(KeyCode::JoystickDpadDown)) move(+1);
    const bool press = Input::get_key_down(KeyCode::Return) || Input::get_key_down(KeyCode::JoystickButton0);
    if (press && pressable(focused_)) {
      buttons[static_cast<size_t>(focused_)]->click();
    }
  }
  // A press may have hidden the focused button (the top level was bought).
  settle();
}

}  // namespace ih
