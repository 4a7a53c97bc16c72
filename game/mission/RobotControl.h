#pragma once
// RobotControl: drives a side-on (two-dimensional) character from the keyboard: the horizontal
// axis moves it, holding left control crouches and space jumps. A press is latched each frame
// and handed to the character on the next physics step, so a jump is never missed between steps.
#include <functional>

#include "engine/core/component.h"

namespace ih {

class RobotControl : public Component {
  IH_COMPONENT(RobotControl)

 public:
  /// The character's move operation: horizontal input (-1..1), crouch held, jump requested.
  using MoveFn = std::function<void(float move, bool crouch, bool jump)>;
  /// Set by the scene to the character it drives; nothing moves while empty.
  MoveFn Move;

  /// A jump is waiting for the next physics step.
  bool jump_requested() const { return jump_; }

 protected:
  void update() override;
  void fixed_update() override;

 private:
  bool jump_ = false;
};

}  // namespace ih
