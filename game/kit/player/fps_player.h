#pragma once
// FpsPlayer: the shooter kit's player: hit points, lives, the damage rules, healing, the
// camera rig (first and third person, the death-replay camera) and access to the motor, the
// look and the weapon holder. It sits on the "FpsPlayer" child of the "Player" root, whose
// HitZone hands it every hit on the player's capsule.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/damage.h"

namespace ih {

class Camera;
class Object;
class PlayerInput;
class PlayerLook;
class PlayerMotor;
class WeaponHolder;

class FpsPlayer : public Component, public Damageable {
  IH_COMPONENT(FpsPlayer)

 public:
  // ---- Game fields ------------------------------------------------------------------------
  /// Lives left; starts at "PlayerLives" (default 1). The mission manager counts it down.
  int MyLifes = 1;

  // ---- Ours -------------------------------------------------------------------------------
  /// The HUD's crosshair; the player only holds it for the mission to show and hide.
  Ref<Object> crosshair;
  /// The death-replay camera: inactive until a replay switches it on; CallStart hides it.
  Ref<Object> death_cam;
  /// Where the death-replay camera starts (behind and above the player's head).
  Ref<Object> death_cam_start;
  /// The player's main camera ("MainCamera").
  Ref<Camera> camera;
  /// The body mesh shown in third person.
  Ref<Object> body;
  /// The weapons (under the camera); found below this object when left empty.
  Ref<WeaponHolder> weapon_holder;
  /// Camera placement relative to this object, first and third person (standing).
  Vec3 first_person_camera{0.0f, 0.25f, 0.0f};
  Vec3 third_person_camera{0.0f, 0.75f, -3.2f};
  /// The view's bob with the stride (when the player keeps head bob on): height in metres at
  /// a full run, strides per second, and the speed (m/s) of a full run.
  float head_bob_height = 0.012f;
  float head_bob_frequency = 1.6f;
  float head_bob_full_speed = 6.0f;

  /// Damage multiplier of the rules: 0.5 once the tutorial key "TutFirstLevel" exists,
  /// 0.25 before.
  static float damage_scale();

  /// Re-reads the hit points from "PlayerArmour" (respawn): alive, standing, first person,
  /// the death-replay camera off, input back. The look is re-enabled by the caller.
  void CallStart();
  /// Heals by `amount`: nothing below 1 hit point, never above the maximum.
  void HealPlayer(float amount);

  /// The damage rules: companions never hurt the player; in team deathmatch nothing hurts
  /// while the mission says the player is protected; otherwise the amount is scaled by
  /// damage_scale() and the hit reported. Below 1 hit point the player dies (reported once).
  void take_damage(const DamageInfo& info) override;
  bool is_dead() const override { return dead_; }

  float hit_points() const { return hit_points_; }
  float max_hit_points() const { return max_hit_points_; }

  /// Third person: the camera backs off and up and the body shows (the death replay).
  void set_third_person(bool third_person);
  bool third_person() const { return third_person_; }

  PlayerLook* look() const;
  PlayerMotor* motor() const;
  PlayerInput* input() const;
  WeaponHolder* weapons() const;
  /// `MyWeight` of the weapon in hand (0 with none).
  float current_weapon_weight() const;

 protected:
  static void bind(MessageTable& t);
  void awake() override;
  void late_update() override;

 private:
  void die();
  void take_plain_damage(float amount);
  void place_camera();
  /// The player's field of view, when he changed it since the last look.
  void follow_view_settings();
  /// The view's bob this frame, metres up.
  float head_bob(float dt);

  float hit_points_ = 100.0f;
  float max_hit_points_ = 100.0f;
  bool dead_ = false;
  bool third_person_ = false;
  int settings_revision_ = -1;
  float bob_phase_ = 0.0f;
  float bob_stride_ = 0.0f;
};

}  // namespace ih
