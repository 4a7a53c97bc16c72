#pragma once
// KeyShortcut: presses the button on its object when a key goes down, so every on-screen
// control of a phone layout also answers the keyboard. A shortcut ignores the key in the
// frame its button appeared, so one key can close a panel and open the next, and it stays
// quiet while a modal panel (one that frees the cursor) other than its own is open, or while
// something drawn over its button (a countdown) is shown. A key press works one shortcut: the
// first to act on it takes it. A shortcut for a player action
// follows the player's binding and the gamepad's button.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "game/controls/player_action.h"

namespace ih {

class Button;

class KeyShortcut : public Component {
  IH_COMPONENT(KeyShortcut)

 public:
  KeyCode key = KeyCode::None;
  /// The action whose keys (and gamepad button) press the button, besides `key`.
  std::optional<PlayerAction> action;
  /// Shown over the button (a countdown that covers a close button): while it is, the key does
  /// nothing, as a click could not reach the button either.
  Ref<Object> covered_by;

  /// Gives `button` a shortcut on `key` (a button may have several).
  static KeyShortcut& add(Button& button, KeyCode key);
  /// Gives `button` a shortcut on the keys of `action`.
  static KeyShortcut& add(Button& button, PlayerAction action);
  /// The key of this shortcut that went down this frame, or None.
  KeyCode key_went_down() const;
  /// A modal panel other than the one `control` sits in is on top: the keys belong to it.
  static bool covered_by_modal(const Object& control);

 protected:
  void on_enable() override;
  void update() override;

 private:
  int enabled_frame_ = -1;
};

}  // namespace ih
