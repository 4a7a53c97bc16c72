#include "game/ui/cursor_release.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "game/kit/player/player_look.h"

namespace ih {

namespace {
unsigned long long g_last_opened = 0;
}

namespace {
/// The sort order its panel is drawn in: a panel on a canvas drawn later covers one opened later
/// on a canvas beneath (a house ad over the pause menu it came with).
int drawn_order(const CursorRelease& panel) {
  const Canvas* canvas = panel.game_object().get_component_in_parent<Canvas>();
  return canvas ? canvas->effective_sort_order() : 0;
}
}  // namespace

CursorRelease* CursorRelease::topmost(Engine& engine) {
  CursorRelease* top = nullptr;
  int top_order = 0;
  for (CursorRelease* panel : engine.find_objects_of_type<CursorRelease>()) {
    const int order = drawn_order(*panel);
    if (!top || order > top_order || (order == top_order && panel->opened_at_ > top->opened_at_)) {
      top = panel;
      top_order = order;
    }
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
