#include "game/ui/key_shortcut.h"

#include "engine/core/object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/ui/cursor_release.h"

namespace ih {

KeyShortcut& KeyShortcut::add(Button& button, KeyCode key) {
  KeyShortcut& shortcut = button.game_object().add_component<KeyShortcut>();
  shortcut.key = key;
  return shortcut;
}

void KeyShortcut::on_enable() { enabled_frame_ = Time::frame_count(); }

namespace {

bool is_ancestor(const Transform& ancestor, const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace

bool KeyShortcut::covered_by_modal(const Object& control) {
  const CursorRelease* top = CursorRelease::topmost();
  return top && !is_ancestor(top->transform(), control.transform());
}

void KeyShortcut::update() {
  if (key == KeyCode::None || Time::frame_count() == enabled_frame_) return;
  if (!Input::get_key_down(key) || covered_by_modal(game_object())) return;
  if (Button* button = game_object().get_component<Button>()) button->click();
}

}  // namespace ih
