/*
 * Routes pointer clicks and the "click" message through click(), which counts before listeners
 * run.
 */
#include "engine/ui/button.h"

namespace ih {

void Button::bind(MessageTable& t) { t.on("click", &Button::click); }

bool Button::click() {
  if (!is_interactable()) return false;
  ++click_count_;
  on_click.invoke();
  return true;
}

void Button::on_pointer_click(PointerEventData&) { click(); }

}  // namespace ih
