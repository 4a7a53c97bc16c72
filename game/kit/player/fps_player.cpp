/*
 * Keeps the player's hit points and places the camera. Hits arrive in take_damage, which drops
 * those the rules exclude, reports the rest, subtracts the scaled amount and ends in die() when
 * too little is left; CallStart brings the player back but leaves the look disabled. Each late
 * update first applies changed view settings, then places the camera from the view mode, the
 * crouch and the head bob. The dead flag makes sure a death is handled once until CallStart clears
 * it.
 */
#include "game/kit/player/fps_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/player_input.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_motor.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/GameManager.h"
#include "game/state/player_settings.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {
constexpr int k_team_deathmatch = 1;
}

void FpsPlayer::bind(MessageTable& t) {
  t.on("CallStart", &FpsPlayer::CallStart);
  t.on("HealPlayer", &FpsPlayer::HealPlayer);
  t.on("set_third_person", &FpsPlayer::set_third_person);
  // The console's way to hurt the player: a hit from nobody in particular.
  t.on("take_damage", &FpsPlayer::take_plain_damage);
}

// Only the key's presence counts, not its value. A hit of 40 costs 10 points without the key and
// 20 with it.
float FpsPlayer::damage_scale() { return Prefs::has(keys::TutFirstLevel) ? 0.5f : 0.25f; }

void FpsPlayer::awake() {
  max_hit_points_ = hit_points_ = Prefs::get(keys::PlayerArmour);
  MyLifes = Prefs::get(keys::PlayerLives);
  if (!camera) camera = game_object().get_component_in_children<Camera>(true);
}

void FpsPlayer::CallStart() {
  // Lives are not read again here, unlike in awake, so a respawn does not refill them.
  max_hit_points_ = hit_points_ = Prefs::get(keys::PlayerArmour);
  dead_ = false;
  if (PlayerInput* in = input()) in->set_blocked(false);
  if (PlayerMotor* m = motor()) m->reset();
  if (Object* cam = death_cam.get()) cam->set_active(false);
  set_third_person(false);
}

void FpsPlayer::HealPlayer(float amount) {
  // Below 1 point take_damage has already declared the player dead, so healing must not lift him
  // back up. At 90 of 100, a heal of 25 stops at 100.
  if (hit_points_ < 1.0f) return;
  hit_points_ = std::min(hit_points_ + amount, max_hit_points_);
}

void FpsPlayer::take_plain_damage(float amount) {
  // Wrapping the bare number sends it through the same rules and scaling as any other hit.
  DamageInfo info;
  info.amount = amount;
  take_damage(info);
}

void FpsPlayer::take_damage(const DamageInfo& info) {
  if (dead_ || !is_active_and_enabled()) return;
  // No friendly fire: the player's side never hurts the player.
  if (info.from_companion) return;
  const KitEvents& events = game_object().engine().service<KitEvents>();
  if (GameManager::ModeNum == k_team_deathmatch && !events.player_may_be_hurt()) return;
  // The indicators hear the raw damage, as it was dealt.
  events.notify_player_hit(info);
  // A hit shakes the gamepad, for a player who keeps its vibration on.
  if (info.amount > 0.0f && PlayerSettings::of(game_object().engine()).pad_vibration()) {
    game_object().engine().app().vibrate();
  }
  // With 10 points left and a scale of 0.5, a hit of 19 leaves 0.5, which is under 1 and kills. A
  // result below zero is lifted to 0 in die().
  hit_points_ -= info.amount * damage_scale();
  if (hit_points_ < 1.0f) die();
}

void FpsPlayer::die() {
  if (dead_) return;
  // Set before the death is announced, so a hit dealt by a listener returns early instead of
  // starting a second death.
  dead_ = true;
  hit_points_ = std::max(hit_points_, 0.0f);
  if (PlayerInput* in = input()) in->set_blocked(true);
  if (PlayerLook* l = look()) l->set_enabled(false);
  game_object().engine().service<KitEvents>().notify_player_died();
}

void FpsPlayer::set_third_person(bool third_person) {
  third_person_ = third_person;
  if (Object* b = body.get()) b->set_active(third_person);
  if (Camera* cam = camera.get()) {
    // The first-person weapon model would float in front of a camera behind the head.
    const int first_person = static_cast<int>(kit_layers::bit(kit_layers::FirstPerson));
    // Changes this one bit only, so the camera's other layers stay as they were set.
    cam->culling_mask = third_person ? (cam->culling_mask & ~first_person) : (cam->culling_mask | first_person);
  }
  place_camera();
}

void FpsPlayer::late_update() {
  follow_view_settings();
  place_camera();
}

void FpsPlayer::follow_view_settings() {
  const PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  // The work is done once per settings change. A weapon holder or replay camera assigned
  // afterwards gets the field of view from here at the next change.
  if (settings.revision() == settings_revision_) return;
  settings_revision_ = settings.revision();
  const float fov = settings.vertical_field_of_view();
  // Turning slows only for a zoom, never for a narrow field of view of the player's choice.
  if (PlayerLook* l = look()) l->reference_fov = fov;
  if (WeaponHolder* h = weapons()) h->set_base_fov(fov);
  else if (Camera* cam = camera.get()) cam->field_of_view = fov;
  if (Object* replay = death_cam.get()) {
    if (Camera* cam = replay->get_component<Camera>()) cam->field_of_view = fov;
  }
}

float FpsPlayer::head_bob(float dt) {
  const PlayerMotor* m = motor();
  // With the bob off, the stride drops to zero at once but the phase is kept, so the bob later
  // swells from nothing instead of jumping in.
  if (!m || dt <= 0.0f || third_person_ || !PlayerSettings::of(game_object().engine()).head_bob()) {
    bob_stride_ = 0.0f;
    return 0.0f;
  }
  const Vec3 v = m->velocity();
  // In the air the speed counts as zero, so the bob fades out during a jump.
  const float speed = m->is_grounded() ? std::sqrt(v.x * v.x + v.z * v.z) : 0.0f;
  const float target = std::clamp(speed / head_bob_full_speed, 0.0f, 1.3f);
  // Closes part of the gap each frame, about 13 percent at 60 frames a second. The cap at 1 keeps
  // a long frame from overshooting the target.
  bob_stride_ += (target - bob_stride_) * std::min(1.0f, dt * 8.0f);
  constexpr float k_two_pi = 6.2831853f;
  bob_phase_ = std::fmod(bob_phase_ + dt * head_bob_frequency * k_two_pi * (0.5f + bob_stride_), k_two_pi);
  // Two dips a stride, one for each foot.
  return -std::abs(std::sin(bob_phase_)) * head_bob_height * bob_stride_;
}

void FpsPlayer::place_camera() {
  Camera* cam = camera.get();
  if (!cam) return;
  Vec3 p = third_person_ ? third_person_camera : first_person_camera;
  // Lowers the eye with the crouch: heights of 1.8 and 1.2, half crouched, take 0.3 off.
  if (const PlayerMotor* m = motor()) p.y -= (m->stand_height - m->crouch_height) * m->crouch_amount();
  p.y += head_bob(game_object().engine().time().delta_time());
  // Only when it changed: a moved transform costs the physics a look at everything below it.
  if (cam->transform().local_position() != p) cam->transform().set_local_position(p);
}

PlayerLook* FpsPlayer::look() const { return get_component<PlayerLook>(); }
PlayerMotor* FpsPlayer::motor() const { return get_component<PlayerMotor>(); }
PlayerInput* FpsPlayer::input() const { return get_component<PlayerInput>(); }

WeaponHolder* FpsPlayer::weapons() const {
  // An assigned holder wins. Otherwise the children are searched on each call, and the result is
  // not stored.
  if (WeaponHolder* h = weapon_holder.get()) return h;
  return game_object().get_component_in_children<WeaponHolder>(true);
}

float FpsPlayer::current_weapon_weight() const {
  const WeaponHolder* h = weapons();
  return h ? h->current_weight() : 0.0f;
}

}  // namespace ih
