/*
 * Adds only the log line; the base class's update() calls it in place of turning.
 */
#include "game/effects/rotate.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

void rotate::on_unknown_axis() {
  game_object().engine().log().write(LogLevel::Info,
                                     "please! check your cordinate for rotating for " + game_object().name());
}

}  // namespace ih
