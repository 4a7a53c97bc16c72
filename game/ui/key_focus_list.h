#pragma once
// KeyFocusList: keyboard control of a column of buttons. Up and Down (or the gamepad's d-pad)
// move a highlight between the buttons that can be pressed, Enter (or A) presses the
// highlighted one. Like a KeyShortcut it
// ignores keys in the frame it appeared and while another modal panel is on top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Button;

class KeyFocusList : public Component {
  IH_COMPONENT(KeyFocusList)

 public:
  std::vector<Ref<Button>> buttons;  ///< top to bottom
  Ref<Object> highlight;             ///< a frame laid over the focused button

  /// Index of the focused button, or -1 when none can be pressed.
  int focused() const { return focused_; }

 protected:
  void on_enable() override;
  void update() override;

 private:
  bool pressable(int index) const;
  /// Moves the focus `step` entries (skipping what cannot be pressed), staying put at the ends.
  void move(int step);
  /// Keeps the focus on something pressable and the highlight over it.
  void settle();

  int focused_ = -1;
  int enabled_frame_ = -1;
};

}  // namespace ih
