#include "game/kit/player/player_input.h"

#include <cmath>

#include "engine/engine.h"
#include "game/kit/touch/touch_button.h"
#include "game/kit/touch/touch_controls.h"

namespace ih {

namespace {

// Triggers are analogue; past half way they count as pulled.
constexpr float k_trigger_pulled = 0.5f;
constexpr float k_reference_screen_height = 1080.0f;

float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float key_axis(const InputState& in, KeyCode plus, KeyCode plus_alt, KeyCode minus, KeyCode minus_alt) {
  return (in.get_key(plus) || in.get_key(plus_alt) ? 1.0f : 0.0f) -
         (in.get_key(minus) || in.get_key(minus_alt) ? 1.0f : 0.0f);
}

bool took(const Ref<TouchButton>& button) {
  TouchButton* b = button.get();
  return b && b->take_presses() > 0;
}

bool holding(const Ref<TouchButton>& button) {
  const TouchButton* b = button.get();
  return b && b->is_active_and_enabled() && b->held();
}

}  // namespace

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
    PlayerIntent out = *script_;
    // Presses happen once; what is held stays held.
    script_->fire_pressed = script_->reload = script_->jump = script_->crouch = false;
    script_->next_weapon = script_->grenade = script_->melee = false;
    script_->weapon_slot = 0;
    out.fire_pressed = out.fire_pressed || (out.fire && !fire_was_held_);
    fire_was_held_ = out.fire;
    return out;
  }

  const InputState& in = game_object().engine().input();
  PlayerIntent out;

  // Movement: the backend's axes already hold the keys and the stick; the keys are read as
  // well for scripted input that only presses them. The stronger source wins, never a sum.
  out.move.x = stronger(in.get_axis("Horizontal"), key_axis(in, KeyCode::D, KeyCode::Right, KeyCode::A, KeyCode::Left));
  out.move.y = stronger(in.get_axis("Vertical"), key_axis(in, KeyCode::W, KeyCode::Up, KeyCode::S, KeyCode::Down));
  out.look = {in.get_axis("Mouse X"), in.get_axis("Mouse Y")};

  TouchControls* tc = touch_controls.get();
  const bool touch = tc && tc->visible();
  if (touch) {
    const Vec2 stick = tc->move_axes();
    out.move.x = stronger(out.move.x, stick.x);
    out.move.y = stronger(out.move.y, stick.y);
    const float height = tc->screen_height() > 0 ? tc->screen_height() : k_reference_screen_height;
    out.look += tc->take_look_pixels() * touch_look_per_pixel * (k_reference_screen_height / height);
  } else {
    drain_touch();
  }
  if (const float len = glm::length(out.move); len > 1.0f) out.move /= len;

  // Only a captured mouse shoots: a free cursor is clicking the HUD or a panel, and a mouse
  // acting as a finger presses the on-screen controls.
  const bool mouse_fire = in.get_key(KeyCode::Mouse0) && in.cursor_locked() && in.touch_count() == 0;
  // A tap shorter than a frame still fires once.
  const bool fire_tapped = touch && took(tc->fire_button);
  out.fire = mouse_fire || in.get_axis("Fire") > k_trigger_pulled || fire_tapped ||
             (touch && holding(tc->fire_button));
  out.fire_pressed = out.fire && !fire_was_held_;
  fire_was_held_ = out.fire;

  if (touch && took(tc->aim_button)) aim_toggled_ = !aim_toggled_;
  out.aim = aim_toggled_ || in.get_key(KeyCode::Mouse1) || in.get_axis("Aim") > k_trigger_pulled;

  out.reload = in.get_key_down(KeyCode::R) || in.get_key_down(KeyCode::JoystickButton2) ||
               (touch && took(tc->reload_button));
  out.jump = in.get_key_down(KeyCode::Space) || in.get_key_down(KeyCode::JoystickButton0) ||
             (touch && took(tc->jump_button));
  out.crouch = in.get_key_down(KeyCode::C) || in.get_key_down(KeyCode::JoystickButton1) ||
               (touch && took(tc->crouch_button));
  out.next_weapon = in.get_key_down(KeyCode::JoystickButton3) || in.mouse_scroll().y != 0.0f ||
                    (touch && took(tc->weapon_switch_button));
  out.grenade = in.get_key_down(KeyCode::G) || in.get_key_down(KeyCode::JoystickButton4) ||
                (touch && took(tc->grenade_button));
  out.melee = in.get_key_down(KeyCode::V) || in.get_key_down(KeyCode::JoystickButton5);

  constexpr KeyCode k_slots[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                 KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
  for (int i = 0; i < 6; ++i) {
    if (in.get_key_down(k_slots[i])) out.weapon_slot = i + 1;
  }
  return out;
}

}  // namespace ih
