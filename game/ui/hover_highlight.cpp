/*
 * Lays a coloured veil over a control while the pointer is on it, created on the first hover and
 * afterwards only switched on and off.
 */
#include "game/ui/hover_highlight.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_builders.h"

namespace ih {

bool HoverHighlight::shown() const {
  const Object* veil = veil_.get();
  return veil && veil->active_self();
}

void HoverHighlight::on_pointer_enter(PointerEventData&) {
  const Selectable* control = get_component<Selectable>();
  // An object without a Selectable still highlights; a control that is not interactable does not.
  show(!control || control->is_interactable());
}

void HoverHighlight::on_pointer_exit(PointerEventData&) { show(false); }

// Switched off under the pointer, the control could otherwise come back with its veil still
// showing.
void HoverHighlight::on_disable() { show(false); }

void HoverHighlight::show(bool shown) {
  Object* veil = veil_.get();
  if (!shown) {
    if (veil) veil->set_active(false);
    return;
  }
  if (!veil) {
    veil = &game_object().engine().create_object("Hover", &transform());
    RectTransform::of(*veil).stretch_to_parent();
    add_backing(*veil, color, false);
    veil_ = Ref<Object>(*veil);
  }
  // Children added since (a label set later) would otherwise draw over it.
  veil->transform().set_as_last_sibling();
  veil->set_active(true);
}

}  // namespace ih
