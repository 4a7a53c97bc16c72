#pragma once
// PlayerInput: turns the keyboard and mouse, a gamepad and the on-screen touch controls
// into one intent per frame. The motor, the look and the weapons all read the same intent,
// so every device drives every part of the player alike.
//
//   keyboard+mouse  the keys of KeyBindings (by default WASD/arrows move, Mouse0 fires, Mouse1
//                   aims (held), R reload, Space jump, C crouch (toggle), 1-7 weapon slots,
//                   wheel next weapon, G grenade, V melee); the mouse looks
//   gamepad         left stick ("Move X/Y") moves, right stick ("Look X/Y") looks, both past
//                   the player's dead zone, at his look speed; right trigger ("Fire") fires,
//                   left trigger ("Aim") aims, and the buttons of the fixed layout
//                   (PlayerAction): A jump, B crouch, X reload, Y next weapon, left shoulder
//                   grenade, right shoulder melee
//   touch           stick, look area and the buttons of TouchControls (aim toggles)
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class TouchControls;

/// What the player asks for during one frame. Presses last exactly one frame.
struct PlayerIntent {
  Vec2 move{0, 0};             ///< x strafes right, y walks forward; length at most 1
  Vec2 look{0, 0};             ///< turn this frame in mouse-axis units: x right, y up
  bool fire = false;           ///< trigger held
  bool fire_pressed = false;   ///< trigger went down this frame
  bool aim = false;            ///< aiming: held on mouse or gamepad, toggled on touch
  bool reload = false;         ///< pressed this frame
  bool jump = false;           ///< pressed this frame
  bool crouch = false;         ///< pressed this frame: toggles crouching
  int weapon_slot = 0;         ///< 1..7 when that slot key was pressed this frame, else 0
  bool next_weapon = false;    ///< pressed this frame: the next owned weapon
  bool grenade = false;        ///< pressed this frame
  bool melee = false;          ///< pressed this frame

  friend bool operator==(const PlayerIntent&, const PlayerIntent&) = default;
};

class PlayerInput : public Component {
  IH_COMPONENT(PlayerInput)

 public:
  /// The on-screen controls read when they are shown (found in the scene at start if unset).
  Ref<TouchControls> touch_controls;
  /// Mouse-axis units one screen pixel of touch drag is worth, on a 1080-pixel-high screen
  /// (the same as a mouse pixel; taller screens scale it down so a swipe across the screen
  /// turns the same on every phone).
  float touch_look_per_pixel = 0.1f;

  /// This frame's intent (gathered once per frame on first use); empty while blocked.
  const PlayerIntent& intent();
  /// The intent gathered last, without gathering (for readers that must not consume presses).
  const PlayerIntent& intent_so_far() const { return current_; }
  /// While blocked (the player is dead) the intent is empty and presses are dropped.
  void set_blocked(bool blocked);
  bool blocked() const { return blocked_; }
  /// Replaces every device with a scripted intent from the next gathering on (a bot, a
  /// test); its presses count once. nullopt gives control back to the devices.
  void set_script(std::optional<PlayerIntent> script);
  /// Whether touch aiming is toggled on.
  bool aim_toggled() const { return aim_toggled_; }

  /// Weapon slots with a key of their own.
  static constexpr int k_weapon_slots = 7;
  /// A stick's reading with a round dead zone: zero inside it, rescaled to reach 1 outside.
  static Vec2 dead_zoned(Vec2 stick, float dead_zone);

 protected:
  void start() override;
  void update() override { intent(); }
  void on_disable() override;

 private:
  PlayerIntent gather();
  /// Drops presses the touch buttons gathered, so none fires later.
  void drain_touch();

  PlayerIntent current_;
  int gathered_frame_ = -1;
  bool blocked_ = false;
  bool aim_toggled_ = false;
  bool fire_was_held_ = false;
  std::optional<PlayerIntent> script_;
};

}  // namespace ih
