#pragma once
// KeyBindingButton: one key of one action on the controls tab. Pressed, it waits for the
// next key, mouse button or wheel notch and binds it; Escape (or the gamepad's B) keeps the
// old key, Backspace clears it. A key another action held moves over to this one and that
// action takes this one's old key, which the notice line says, so no key is ever silently
// on two actions.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/controls/player_action.h"

namespace ih {

class Button;
class Text;

class KeyBindingButton : public Component {
  IH_COMPONENT(KeyBindingButton)

 public:
  PlayerAction action = PlayerAction::Jump;
  int slot = 0;
  /// Shows the bound key, or the call to press one.
  Ref<Text> label;
  /// Where a rebinding says what it did to another action.
  Ref<Text> notice;

  /// Waits for the next key (the button's click).
  void start_capture();
  bool capturing() const { return capturing_; }
  /// Binds `key` as a press of it would, and ends the wait.
  void take_key(KeyCode key);

 protected:
  void on_enable() override { refresh(); }
  void on_disable() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  void stop_capture();
  void refresh();

  /// Clicks stop while a key is awaited, so a mouse button pressed to be bound presses no
  /// control; they come back once every mouse button is up again.
  void hold_pointer(bool hold);

  bool capturing_ = false;
  int started_frame_ = -1;
  bool pointer_held_ = false;
  int revision_ = -1;
};

}  // namespace ih
