#include "game/effects/MakeDisableAfterSomeTime.h"

#include "engine/core/object.h"

namespace ih {

// Switching the object off stops the routine, so each showing gets its full time.
void MakeDisableAfterSomeTime::on_enable() { start_routine(switch_off_later()); }

Routine MakeDisableAfterSomeTime::switch_off_later() {
  co_await realtime(WaitTime);
  game_object().set_active(false);
}

}  // namespace ih
