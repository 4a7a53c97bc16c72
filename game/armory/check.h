#pragma once
// check: keeps the animation of its object running: whatever switched its animator off (a
// house interstitial holds the menu's animations still), it is back on once no house
// interstitial is on screen.
#include "engine/core/component.h"

namespace ih {

class check : public Component {
  IH_COMPONENT(check)

 protected:
  void update() override;
};

}  // namespace ih
