#include "game/ui/cursor_release.h"

#include "engine/engine.h"
#include "game/kit/player/player_look.h"

namespace ih {

namespace {
unsigned long long g_last_opened = 0;
}

CursorRelease* CursorRelease::topmost(Engine& engine) {
  CursorRelease* top = nullptr;
  for (CursorRelease* panel : engine.find_objects_of_type<CursorRelease>()) {
    if (!top || panel->opened_at_ > top->opened_at_) top = panel;
  }
  return top;
}

void CursorRelease::on_enable() {
  opened_at_ = ++g_last_opened;
  game_object().engine().input().set_cursor_locked(false);
}

void CursorRelease::on_disable() { recapture_for_look(game_object().engine(), this); }

void CursorRelease::recapture_for_look(Engine& engine, const CursorRelease* closing) {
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
