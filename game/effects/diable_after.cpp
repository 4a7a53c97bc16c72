#include "game/effects/diable_after.h"

#include "engine/core/object.h"

namespace ih {

void diable_after::on_enable() {
  // A call left over from an earlier showing would cut this one short.
  cancel_invoke("disable");
  invoke("disable", disable_after);
}

void diable_after::disable() { game_object().set_active(false); }

void diable_after::bind(MessageTable& t) { t.on("disable", &diable_after::disable); }

}  // namespace ih
