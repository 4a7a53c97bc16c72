#pragma once
// TouchButton: an on-screen button of the touch controls that reports being held (fire) as
// well as each press (jump, reload). A drag that starts on it can also turn the view, so a
// thumb on the fire button keeps aiming.
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ih {

class TouchControls;

class TouchButton : public Selectable, public IDragHandler {
  IH_COMPONENT(TouchButton)

 public:
  /// Drags that begin on this button feed the look delta of the controls.
  bool drag_looks = false;
  /// Controls that receive the look drags (set by TouchControls when it builds the button).
  Ref<TouchControls> controls;
  /// Runs on every press, after the press was counted.
  UiEvent<> on_pressed;

  /// A pointer is holding the button down.
  bool held() const { return pointer_id_ != k_no_pointer; }
  /// Pointer holding it, or k_no_pointer.
  int pointer_id() const { return pointer_id_; }
  /// Presses since the last call, then clears them (one reader per frame: PlayerInput).
  int take_presses();
  /// Presses since the last take_presses, without clearing.
  int pending_presses() const { return presses_; }
  /// Presses the button as a finger would, then releases it (console, tests).
  void tap();

  void on_pointer_down(PointerEventData& event) override;
  void on_pointer_up(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;

  static constexpr int k_no_pointer = -1000;

 protected:
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  int pointer_id_ = k_no_pointer;
  int presses_ = 0;
};

}  // namespace ih
