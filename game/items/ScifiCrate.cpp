/*
 * Adds up frame time while the crate's animator is enabled and, after open_seconds, switches the
 * contents on.
 */
#include "game/items/ScifiCrate.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/animator.h"

namespace ih {

void ScifiCrate::bind(MessageTable& t) { t.on("OnThem", &ScifiCrate::OnThem); }

void ScifiCrate::on_enable() {
  opening_for_ = 0.0f;
  revealed_ = false;
}

void ScifiCrate::update() {
  if (revealed_) return;
  const Animator* opening = get_component<Animator>();
  // Time with the animator off does not count, so the wait before GiftPanelController::OpenCrate()
  // is left out.
  if (!opening || !opening->enabled()) return;
  opening_for_ += Time::delta_time();
  if (opening_for_ >= open_seconds) OnThem();
}

void ScifiCrate::OnThem() {
  revealed_ = true;
  for (const Ref<Object>& content : objs) {
    if (Object* o = content.get()) o->set_active(true);
  }
}

}  // namespace ih
