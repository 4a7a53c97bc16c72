/*
 * Applies the turn axis_turn() gives for the frame, about the object's own axes; an empty result
 * leaves the object alone.
 */
#include "game/effects/rotate1.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/effects/axis_turn.h"

namespace ih {

void rotate1::update() {
  if (const auto turn = axis_turn(rotate_along, speed, game_object().engine().time().delta_time())) {
    transform().rotate(*turn, Space::Self);
  }
}

}  // namespace ih
