/*
 * Merges the input devices into one PlayerIntent per frame. The first call of intent() in a frame
 * runs gather(), and later calls get the stored result, so a touch press that can be taken only
 * once still reaches every reader. gather() gives an empty intent while blocked or disabled, the
 * script's intent while one is set, and otherwise combines the devices: the stronger value for
 * movement, a sum for looking, either one for buttons. The held state of fire and the aim toggle
 * carry over between frames.
 */
#include "game/kit/player/player_input.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/key_names.h"
#include "game/controls/key_bindings.h"
#include "game/kit/touch/touch_button.h"
#include "game/kit/touch/touch_controls.h"
#include "game/state/player_settings.h"

namespace ih {

namespace {

// Triggers are analogue; past half way they count as pulled.
constexpr float k_trigger_pulled = 0.5f;
constexpr float k_reference_screen_height = 1080.0f;
// A fully pushed right stick at look speed 1 turns as fast as a mouse moving 300 pixels a
// second (five a frame at 60 frames a second).
constexpr float k_stick_look_per_second = 30.0f;

// Compares sizes but returns the signed value: 0.3 against -1 gives -1. On a tie the first
// argument wins.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Opposite keys held together cancel to 0.
float key_axis(const KeyBindings& b, const InputState& in, PlayerAction plus, PlayerAction minus) {
  return (b.held(in, plus) ? 1.0f : 0.0f) - (b.held(in, minus) ? 1.0f : 0.0f);
}

// Taking the presses also clears them, so a button should be asked once per frame and the answer
// kept.
bool took(const Ref<TouchButton>& button) {
  TouchButton* b = button.get();
  return b && b->take_presses() > 0;
}

bool holding(const Ref<TouchButton>& button) {
  const TouchButton* b = button.get();
  // A button hidden or disabled under the finger does not count as held.
  return b && b->is_active_and_enabled() && b->held();
}

}  // namespace

Vec2 PlayerInput::dead_zoned(Vec2 stick, float dead_zone) {
  const float length = glm::length(stick);
  if (length <= dead_zone || length <= 0.0f) return {0, 0};
  // Rescaled past the dead zone, so a stick pushed home still reads 1.
  const float scaled = std::min(1.0f, (length - dead_zone) / (1.0f - dead_zone));
  return stick * (scaled / length);
}

void PlayerInput::start() {
  if (!touch_controls) {
    touch_controls = game_object().engine().find_object_of_type<TouchControls>(true);
  }
}

void PlayerInput::on_disable() {
  current_ = {};
  fire_was_held_ = false;
}

void PlayerInput::set_blocked(bool blocked) {
  blocked_ = blocked;
  // Clearing the stored intent empties it for readers later in this same frame too. As the fire
  // state is forgotten, a trigger still held when the block ends counts as a new press.
  if (blocked) {
    aim_toggled_ = false;
    fire_was_held_ = false;
    current_ = {};
  }
}

void PlayerInput::set_script(std::optional<PlayerIntent> script) { script_ = std::move(script); }

const PlayerIntent& PlayerInput::intent() {
  const int frame = game_object().engine().time().frame_count();
  if (frame != gathered_frame_) {
    gathered_frame_ = frame;
    current_ = gather();
  }
  return current_;
}

void PlayerInput::drain_touch() {
  TouchControls* tc = touch_controls.get();
  if (!tc) return;
  // The drag is thrown away as well, or one made while nobody was reading it would swing the view
  // later.
  tc->take_look_pixels();
  for (const Ref<TouchButton>* b : {&tc->fire_button, &tc->aim_button, &tc->jump_button,
                                    &tc->crouch_button, &tc->reload_button,
                                    &tc->weapon_switch_button, &tc->grenade_button}) {
    if (TouchButton* button = b->get()) button->take_presses();
  }
}

PlayerIntent PlayerInput::gather() {
  if (blocked_ || !is_active_and_enabled()) {
    drain_touch();
    return {};
  }
  if (script_) {
    drain_touch();
    // The copy is taken before the script's presses are cleared, so this frame sees them and the
    // next one does not.
    PlayerIntent out = *script_;
    // Presses happen once; what is held stays held.
    script_->fire_pressed = script_->reload = script_->jump = script_->crouch = false;
    script_->next_weapon = script_->grenade = script_->melee = false;
    script_->weapon_slot = 0;
    // A script that only holds fire still gets one press, on the first frame of the hold.
    out.fire_pressed = out.fire_pressed || (out.fire && !fire_was_held_);
    fire_was_held_ = out.fire;
    return out;
  }

  Engine& engine = game_object().engine();
  const InputState& in = engine.input();
  const KeyBindings& keys = KeyBindings::of(engine);
  const PlayerSettings& settings = PlayerSettings::of(engine);
  PlayerIntent out;

  // Movement: the bound keys and the left stick; the stronger source wins, never a sum.
  const float dead_zone = settings.pad_dead_zone();
  const Vec2 stick = dead_zoned({in.get_axis("Move X"), in.get_axis("Move Y")}, dead_zone);
  out.move.x = stronger(stick.x, key_axis(keys, in, PlayerAction::MoveRight, PlayerAction::MoveLeft));
  out.move.y = stronger(stick.y, key_axis(keys, in, PlayerAction::MoveForward, PlayerAction::MoveBack));
  const Vec2 look_stick = dead_zoned({in.get_axis("Look X"), in.get_axis("Look Y")}, dead_zone);
  // The mouse axes are already a movement per frame, so only the stick is multiplied by the frame
  // time. Fully pushed at look speed 1 and 60 frames a second, it adds 0.5 units.
  out.look = Vec2(in.get_axis("Mouse X"), in.get_axis("Mouse Y")) +
             look_stick * (k_stick_look_per_second * settings.pad_look_speed() * engine.time().delta_time());

  TouchControls* tc = touch_controls.get();
  const bool touch = tc && tc->visible();
  if (touch) {
    const Vec2 touch_stick = tc->move_axes();
    out.move.x = stronger(out.move.x, touch_stick.x);
    out.move.y = stronger(out.move.y, touch_stick.y);
    const float height = tc->screen_height() > 0 ? tc->screen_height() : k_reference_screen_height;
    // At 0.1 units per pixel, a 100-pixel drag gives 10 units on a screen 1080 high and 5 on one
    // 2160 high.
    out.look += tc->take_look_pixels() * touch_look_per_pixel * (k_reference_screen_height / height);
  } else {
    // Hidden controls are emptied each frame, so nothing old fires when they are shown again.
    drain_touch();
  }
  // Forward and right together give (1, 1), shortened to about (0.71, 0.71) so diagonals are no
  // faster. Shorter pushes keep their length.
  if (const float len = glm::length(out.move); len > 1.0f) out.move /= len;

  // Only a captured mouse shoots: a free cursor is clicking the HUD or a panel, and a mouse
  // acting as a finger presses the on-screen controls. Keyboard keys bound to fire work
  // either way.
  const bool mouse_free = !in.cursor_locked() || in.touch_count() > 0;
  const auto bound_held = [&](PlayerAction a) {
    for (KeyCode k : keys.keys(a)) {
      if (k != KeyCode::None && in.get_key(k) && !(is_mouse_key(k) && mouse_free)) return true;
    }
    return false;
  };
  // A tap shorter than a frame still fires once.
  const bool fire_tapped = touch && took(tc->fire_button);
  out.fire = bound_held(PlayerAction::Fire) || in.get_axis("Fire") > k_trigger_pulled || fire_tapped ||
             (touch && holding(tc->fire_button));
  // The press is found after all sources are merged, so pulling a second trigger while the first
  // is held is not a new press.
  out.fire_pressed = out.fire && !fire_was_held_;
  fire_was_held_ = out.fire;

  // Tapping flips the toggle, which then holds with no finger down until another tap or
  // set_blocked(true) clears it.
  if (touch && took(tc->aim_button)) aim_toggled_ = !aim_toggled_;
  out.aim = aim_toggled_ || keys.held(in, PlayerAction::Aim) || in.get_axis("Aim") > k_trigger_pulled;

  const auto pressed = [&](PlayerAction a) {
    const KeyCode pad = action_info(a).pad_button;
    return keys.pressed(in, a) || (pad != KeyCode::None && in.get_key_down(pad));
  };
  out.reload = pressed(PlayerAction::Reload) || (touch && took(tc->reload_button));
  out.jump = pressed(PlayerAction::Jump) || (touch && took(tc->jump_button));
  out.crouch = pressed(PlayerAction::Crouch) || (touch && took(tc->crouch_button));
  out.next_weapon = pressed(PlayerAction::NextWeapon) || (touch && took(tc->weapon_switch_button));
  out.grenade = pressed(PlayerAction::Grenade) || (touch && took(tc->grenade_button));
  out.melee = pressed(PlayerAction::Melee);

  for (int slot = 1; slot <= k_weapon_slots; ++slot) {
    // When several slot keys go down in one frame the highest wins: 2 and 5 give 5.
    if (pressed(weapon_action(slot))) out.weapon_slot = slot;
  }
  return out;
}

}  // namespace ih
