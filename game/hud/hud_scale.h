#pragma once
// HudScale: sizes the canvas on its object by the player's HUD scale: its elements are laid
// out for a smaller screen to show bigger, for a larger one to show smaller.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class HudScale : public Component {
  IH_COMPONENT(HudScale)

 protected:
  void start() override;
  void update() override;

 private:
  Vec2 base_{0, 0};
  int revision_ = -1;
};

}  // namespace ih
