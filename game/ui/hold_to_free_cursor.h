#pragma once
// HoldToFreeCursor: while the player holds its key (Left Alt) during play, the mouse cursor is
// freed so the HUD's buttons can be clicked; letting go captures the mouse again for looking,
// unless a panel that frees the cursor has opened meanwhile. It sits on the playing HUD.
#include "engine/core/component.h"
#include "engine/input/input.h"

namespace ih {

class HoldToFreeCursor : public Component {
  IH_COMPONENT(HoldToFreeCursor)

 public:
  KeyCode key = KeyCode::LeftAlt;

  /// The cursor is free because the key is held.
  bool holding() const { return freed_; }

 protected:
  void update() override;
  void on_disable() override;

 private:
  void give_back();
  bool freed_ = false;
};

}  // namespace ih
