#pragma once
// TouchControls: the on-screen controls of a phone or tablet: a move stick at the bottom
// left, a look area over the right half and buttons for fire, aim, jump, crouch, reload,
// weapon switch and grenade. Mission set-up shows and hides them as a whole (or one control
// at a time); PlayerInput reads them every frame. They answer real touches and a mouse
// acting as a finger alike, through the UI event system.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Engine;
class Object;
class TouchButton;
class TouchJoystick;
class TouchLookArea;

class TouchControls : public Component {
  IH_COMPONENT(TouchControls)

 public:
  /// Parent of every control: shown and hidden as a whole. This component's own object (the
  /// canvas) stays active so it keeps answering messages.
  Ref<Object> panel;
  Ref<TouchJoystick> joystick;
  Ref<TouchLookArea> look_area;
  Ref<TouchButton> fire_button;
  Ref<TouchButton> aim_button;             ///< "ZoomButton": toggles aiming
  Ref<TouchButton> jump_button;
  Ref<TouchButton> crouch_button;
  Ref<TouchButton> reload_button;
  Ref<TouchButton> weapon_switch_button;   ///< next owned weapon
  Ref<TouchButton> grenade_button;

  /// Builds the canvas "TouchControls" with every control (and an event system when the
  /// scene has none). Hidden until shown unless `visible`.
  static TouchControls& create(Engine& engine, bool visible = false);

  /// The panel is shown (and this component active).
  bool visible() const;
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

  /// The stick's axes (zero while hidden).
  Vec2 move_axes() const;
  /// Adds a finger's drag, in screen pixels (the look area and drag-look buttons call it).
  void add_look_pixels(Vec2 pixels) { look_pixels_ += pixels; }
  /// The look drag gathered since the last call, in screen pixels, then clears it.
  Vec2 take_look_pixels();
  /// Whether a pointer (finger id, or the mouse's k_mouse_pointer_id) is on one of the
  /// controls: such a press is the controls', not a shot.
  bool owns_pointer(int pointer_id) const;
  /// Screen height the canvas is drawn at, in pixels.
  float screen_height() const;

 protected:
  void on_disable() override { look_pixels_ = {0, 0}; }

 private:
  static void bind(MessageTable& t);
  Vec2 look_pixels_{0, 0};
};

}  // namespace ih
