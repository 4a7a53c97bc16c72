/*
 * Turns by the frame's share of the rate: a frame of 0.02 seconds gives 20 degrees.
 */
#include "game/effects/Rotate_z_axis.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

void Rotate::update() {
  const float dt = game_object().engine().time().delta_time();
  transform().rotate({0, 0, dt * k_degrees_per_second}, Space::Self);
}

}  // namespace ih
