#include "game/items/air_strike_movement.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
Routine air_strike_movement::ThrowMissilesOnEnemies() { co_return; }
void air_strike_movement::DistroyIt() {  }
void air_strike_movement::start() {  }
void air_strike_movement::update() {  }
void air_strike_movement::bind(MessageTable& t) {  }

}  // namespace ih
