#include "game/effects/rotate.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/effects/axis_turn.h"

namespace ih {

void rotate::update() {
  Engine& engine = game_object().engine();
  if (const auto turn = axis_turn(rotate_along, speed, engine.time().delta_time())) {
    transform().rotate(*turn, Space::Self);
  } else {
    engine.log().write(LogLevel::Info, "please! check your cordinate for rotating for " + game_object().name());
  }
}

}  // namespace ih
