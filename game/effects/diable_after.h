#pragma once
// diable_after: switches its own object off a while after each time it is switched on,
// counting game time, so an effect shown when the game pauses waits for it to run again.
#include "engine/core/component.h"

namespace ih {

class diable_after : public Component {
  IH_COMPONENT(diable_after)

 public:
  float disable_after = 1.5f;  ///< seconds of game time

  /// Switches the object off now (also for a button or an animation event).
  void disable();

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
