#pragma once
// MenuNavigator: plays every screen without the mouse. The arrow keys, Tab, the d-pad and
// the left stick move a focus between the buttons and sliders a click could reach; Enter or
// the gamepad's A presses the focused button (on a screen without an Enter button, a first
// Enter only shows the frame); left and right move a focused slider; the
// gamepad's B backs out as Escape does (it presses the screen's Escape button). A frame
// drawn round the focused control shows it; a click hides it again. It does nothing
// while the mouse is captured for looking (a mission in play) or a control takes the keys,
// and leaves a column that works its own keys (KeyFocusList) to them, B aside.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace ih {

class Button;
class KeyFocusList;
class Object;
class RectTransform;
class Selectable;

class MenuNavigator : public Component {
  IH_COMPONENT(MenuNavigator)

 public:
  /// The scene's navigator, made when it has none.
  static MenuNavigator& ensure(Engine& engine);

  /// Every control the player can reach now: interactable, shown, and not covered by
  /// another panel (a click at its centre would land on it).
  std::vector<Selectable*> reachable() const;
  /// Moves the focus one step: `direction` on screen (y up), or along the reading order
  /// (Tab) when `direction` is zero and `step` is +1 or -1. Picks the screen's first control
  /// when nothing is focused yet.
  void move(Vec2 direction, int step = 0);
  /// The control that takes the focus first: the screen's Enter button, else the top left one.
  Selectable* first() const;
  Selectable* focused() const;
  /// Presses the screen's Escape button, if one is shown.
  bool back();

 protected:
  void awake() override;
  void update() override;
  void on_disable() override;

 private:
  /// Whether the navigator may act this frame.
  bool in_charge() const;
  /// A direction pressed this frame (repeating while held), or zero.
  Vec2 direction_pressed();
  void confirm();
  /// first() among `all`, the controls reachable now.
  Selectable* first_of(const std::vector<Selectable*>& all) const;
  /// The shown button that Enter presses when nothing is focused, or null.
  Button* enter_button(const std::vector<Selectable*>& all) const;
  void draw_frame();
  void hide_frame();
  /// A shown column of buttons that the keys work themselves (the upgrades), or null.
  KeyFocusList* column_in_charge() const;
  /// Whether a key has another job on this screen (a shortcut's, or a key-driven column's).
  bool key_taken(KeyCode key) const;

  Ref<Object> overlay_;
  Ref<RectTransform> edges_[4];
  Vec2 held_direction_{0, 0};
  double repeat_at_ = 0;
};

}  // namespace ih
