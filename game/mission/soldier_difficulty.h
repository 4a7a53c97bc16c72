#pragma once
// SoldierDifficulty: plays an enemy soldier at the player's difficulty. It keeps the soldier's
// tuning from the data and hands his brain and rifle that tuning as the chosen difficulty
// scales it, again whenever the player picks another one (from the pause panel too).
#include "engine/core/component.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

class SoldierDifficulty : public Component {
  IH_COMPONENT(SoldierDifficulty)

 public:
  /// The soldier's tuning at normal difficulty.
  SoldierTuning base;

  /// Hands the soldier's brain and rifle the tuning of the chosen difficulty.
  void apply();

 protected:
  void awake() override { apply(); }
  void update() override;

 private:
  int revision_ = -1;
};

}  // namespace ih
