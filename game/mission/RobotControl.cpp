/*
 * Joins two rates: update latches the jump press, and fixed_update hands it on and clears it, even
 * without Move.
 */
#include "game/mission/RobotControl.h"

#include "engine/input/input.h"

namespace ih {

void RobotControl::update() {
  if (!jump_) jump_ = Input::get_key_down(KeyCode::Space);
}

void RobotControl::fixed_update() {
  const bool crouch = Input::get_key(KeyCode::LeftControl);
  const float h = Input::get_axis("Horizontal");
  if (Move) Move(h, crouch, jump_);
  jump_ = false;
}

}  // namespace ih
