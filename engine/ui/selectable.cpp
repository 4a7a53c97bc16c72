/*
 * Turns pointer events and the interactable flag into one visible state, shown as a tint on the
 * target graphic. Handlers and setters change their flag first and then call refresh_state, which
 * derives the state again from the flags. Code that changes a flag must keep that order or the
 * tint goes stale.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ih {

void Selectable::awake() {
  RectTransform::of(game_object());
  if (!target_graphic) target_graphic = get_component<Graphic>();
}

void Selectable::on_enable() {
  // A graphic added after the control (outside a creation batch) is picked up here.
  if (!target_graphic) target_graphic = get_component<Graphic>();
  refresh_state();
}

void Selectable::on_disable() {
  // Both flags are dropped so that the control does not come back hovered or pressed when enabled
  // again.
  pointer_inside_ = false;
  pointer_down_ = false;
  refresh_state();
}

void Selectable::set_interactable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // The press ends here but the hover is kept, so the control can return straight to Highlighted.
  if (!interactable) pointer_down_ = false;
  refresh_state();
}

void Selectable::set_colors(const ColorBlock& colors) {
  colors_ = colors;
  refresh_state();
}

// The order is the priority: disabled hides a press, and a press hides a hover.
SelectionState Selectable::current_state() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pointer_down_) return SelectionState::Pressed;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::refresh_state() {
  Graphic* g = target_graphic.get();
  if (!g) return;
  if (transition != SelectableTransition::ColorTint) {
    // White clears a tint left from when ColorTint was in use.
    g->tint = Color::white();
    return;
  }
  Color c = colors_.normal_color;
  switch (current_state()) {
    case SelectionState::Normal: c = colors_.normal_color; break;
    case SelectionState::Highlighted: c = colors_.highlighted_color; break;
    case SelectionState::Pressed: c = colors_.pressed_color; break;
    case SelectionState::Disabled: c = colors_.disabled_color; break;
  }
  const float m = colors_.color_multiplier;
  g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::on_pointer_down(PointerEventData&) {
  if (!is_interactable()) return;
  pointer_down_ = true;
  refresh_state();
}

// Not gated on is_interactable, so a release clears the press whatever the control's state.
void Selectable::on_pointer_up(PointerEventData&) {
  pointer_down_ = false;
  refresh_state();
}

void Selectable::on_pointer_enter(PointerEventData&) {
  pointer_inside_ = true;
  refresh_state();
}

void Selectable::on_pointer_exit(PointerEventData&) {
  pointer_inside_ = false;
  refresh_state();
}

}  // namespace ih
