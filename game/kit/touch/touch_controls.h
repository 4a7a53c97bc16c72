#pragma once
// TouchControls: the on-screen controls of a phone or tablet: a move stick at the bottom
// left, a look area over the right half and buttons for fire, aim, jump, crouch, reload,
// weapon switch and grenade. Mission set-up shows and hides them as a whole (or one control
// at a time); PlayerInput reads them every frame. They answer real touches and a mouse
// acting as a finger alike, through the UI event system. They only appear when the player
// plays by touch (--touch, or once a finger has touched the screen); on a desktop a small
// card of key hints stands in their place.
#include <string>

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
  /// The touch layout under `panel`: switched on only while the player plays by touch.
  Ref<Object> touch_layer;
  /// The desktop's stand-in under `panel`: key hints, shown while the player does not play
  /// by touch (empty when the controls were made without hints).
  Ref<Object> key_hints;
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
  /// scene has none). Hidden until shown unless `visible`. A non-empty `key_hints` text is
  /// shown in their place, bottom right, when the player does not play by touch.
  static TouchControls& create(Engine& engine, bool visible = false, const std::string& key_hints = {},
                               const std::string& gamepad_hints = {});

  /// The touch layout is shown: the panel is, the player plays by touch, this component is
  /// active.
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
  /// Screen height the canvas is drawn at, in pixels.
  float screen_height() const;
  /// Font size that fits `caption` on one line across most of a round button `diameter` wide.
  static int label_font_size(const std::string& caption, float diameter);

 protected:
  void on_enable() override { follow_input_kind(); }
  void on_disable() override { look_pixels_ = {0, 0}; }
  void update() override { follow_input_kind(); }

 private:
  static void bind(MessageTable& t);
  /// Touch layout or key hints, as the player plays.
  void follow_input_kind();
  Vec2 look_pixels_{0, 0};
};

}  // namespace ih
