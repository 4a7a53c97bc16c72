#include "game/items/GiftPanelController.h"

#include "engine/core/object.h"
#include "engine/render/animator.h"

namespace ih {

void GiftPanelController::bind(MessageTable& t) { t.on("OpenCrate", &GiftPanelController::OpenCrate); }

void GiftPanelController::on_enable() {
  if (Object* crate = Crate.get()) crate->set_active(true);
  invoke("OpenCrate", time);
}

void GiftPanelController::on_disable() {
  // A panel closed before its crate opened starts over the next time it opens.
  cancel_invoke("OpenCrate");
}

void GiftPanelController::OpenCrate() {
  if (auto* own = get_component<Animator>()) own->set_enabled(false);
  if (Object* crate = Crate.get()) {
    if (auto* opening = crate->get_component<Animator>()) opening->set_enabled(true);
  }
}

}  // namespace ih
