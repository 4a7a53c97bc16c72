/*
 * Polls the key each frame and keeps in freed_ whether this component unlocked the cursor.
 */
#include "game/ui/hold_to_free_cursor.h"

#include "engine/engine.h"
#include "game/ui/cursor_release.h"

namespace ih {

void HoldToFreeCursor::update() {
  InputState& input = game_object().engine().input();
  const bool held = input.get_key(key);
  // A cursor that was already free is left alone, so letting go does not capture it.
  if (held && !freed_ && input.cursor_locked()) {
    freed_ = true;
    input.set_cursor_locked(false);
  } else if (!held && freed_) {
    give_back();
  }
}

void HoldToFreeCursor::on_disable() {
  if (freed_) give_back();
}

void HoldToFreeCursor::give_back() {
  freed_ = false;
  CursorRelease::recapture_for_look(game_object().engine());
}

}  // namespace ih
