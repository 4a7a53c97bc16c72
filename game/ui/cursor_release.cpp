#include "game/ui/cursor_release.h"

#include "engine/engine.h"
#include "game/kit/player/player_look.h"

namespace ih {

namespace {
unsigned long long g_last_opened = 0;
}

CursorRelease* CursorRelease::topmost() {
  CursorRelease* top = nullptr;
  for (CursorRelease* panel : Engine::current().find_objects_of_type<CursorRelease>()) {
    if (!top || panel->opened_at_ > top->opened_at_) top = panel;
  }
  return top;
}

void CursorRelease::on_enable() {
  opened_at_ = ++g_last_opened;
  Engine::current().input().set_cursor_locked(false);
}

void CursorRelease::on_disable() { recapture_for_look(this); }

void CursorRelease::recapture_for_look(const CursorRelease* closing) {
  Engine& engine = Engine::current();
  // Another panel that frees the cursor may still be up.
  for (CursorRelease* other : engine.find_objects_of_type<CursorRelease>()) {
    if (other != closing && other->is_active_and_enabled()) return;
  }
  for (PlayerLook* look : engine.find_objects_of_type<PlayerLook>()) {
    if (look->is_active_and_enabled()) {
      engine.input().set_cursor_locked(true);
      return;
    }
  }
}

}  // namespace ih
