/*
 * Deactivates the object it sits on when the "OffThis" message arrives.
 */
#include "game/loadout/OffSwitchPane.h"

#include "engine/core/object.h"

namespace ih {

void OffSwitchPane::bind(MessageTable& t) { t.on("OffThis", &OffSwitchPane::OffThis); }

void OffSwitchPane::OffThis() { game_object().set_active(false); }

}  // namespace ih
