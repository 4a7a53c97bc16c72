#pragma once
// MakeDisableAfterSomeTime: switches its own object off a while after each time it is
// switched on, counting real time, so a notice shown over a paused game still goes away.
#include "engine/core/component.h"

namespace ih {

class MakeDisableAfterSomeTime : public Component {
  IH_COMPONENT(MakeDisableAfterSomeTime)

 public:
  float WaitTime = 1.0f;  ///< seconds of real time

 protected:
  void on_enable() override;

 private:
  Routine switch_off_later();
};

}  // namespace ih
