/*
 * Turns a key press into a click on the button of the same object. Each frame update() drops out
 * early while waiting or while the keys belong elsewhere, then key_went_down() names the pressed
 * key and the two cover checks follow. The press is claimed in the engine's shared UiFocus last,
 * after the button is known to be interactable, so a disabled button leaves the key for another
 * shortcut.
 */
#include "game/ui/key_shortcut.h"

#include "engine/core/object.h"
#include "engine/time/time.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/controls/key_bindings.h"
#include "game/ui/cursor_release.h"
#include "game/ui/ui_focus.h"

namespace ih {

KeyShortcut& KeyShortcut::add(Button& button, KeyCode key) {
  KeyShortcut& shortcut = button.game_object().add_component<KeyShortcut>();
  shortcut.key = key;
  return shortcut;
}

KeyShortcut& KeyShortcut::add(Button& button, PlayerAction action) {
  KeyShortcut& shortcut = button.game_object().add_component<KeyShortcut>();
  shortcut.action = action;
  return shortcut;
}

// Tries `key` first, then the action's bound keys in order, then its gamepad button. The code
// returned is the one update() claims, so it must be the key actually pressed, not just a yes or
// no.
KeyCode KeyShortcut::key_went_down() const {
  const InputState& in = game_object().engine().input();
  if (key != KeyCode::None && in.get_key_down(key)) return key;
  if (!action) return KeyCode::None;
  for (KeyCode k : KeyBindings::of(game_object().engine()).keys(*action)) {
    if (k != KeyCode::None && in.get_key_down(k)) return k;
  }
  const KeyCode pad = action_info(*action).pad_button;
  return pad != KeyCode::None && in.get_key_down(pad) ? pad : KeyCode::None;
}

// Runs on every enable, so a panel shown again waits out its first frame again.
void KeyShortcut::on_enable() { enabled_frame_ = Time::frame_count(); }

namespace {

// The walk starts at `t` itself, so a control sitting on the panel's own object counts as inside
// it.
bool is_ancestor(const Transform& ancestor, const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace

bool KeyShortcut::covered_by_modal(const Object& control) {
  const CursorRelease* top = CursorRelease::topmost(control.engine());
  return top && !is_ancestor(top->transform(), control.transform());
}

void KeyShortcut::update() {
  if ((key == KeyCode::None && !action) || Time::frame_count() == enabled_frame_) return;
  const UiFocus& focus = UiFocus::of(game_object().engine());
  // A key being rebound is the rebinding's; Enter on a focused control presses that one.
  if (focus.keys_captured(Time::frame_count())) return;
  if (key == KeyCode::Return && focus.focused()) return;
  const KeyCode pressed = key_went_down();
  if (pressed == KeyCode::None || covered_by_modal(game_object())) return;
  if (const Object* cover = covered_by.get(); cover && cover->active_in_hierarchy()) return;
  Button* button = game_object().get_component<Button>();
  // One press, one step: a panel this key just closed does not hand the same press on to the
  // panel it uncovered.
  if (button && button->is_interactable() && UiFocus::of(game_object().engine()).take_press(pressed, Time::frame_count())) {
    button->click();
  }
}

}  // namespace ih
