#pragma once
// WeaponModel: the first-person model of a weapon, built from primitives in front of the
// camera. It breathes while idle, lags behind a turn of the view, bobs with the player's
// stride, kicks back on each shot (cycling its slide or pump), dips and swaps its magazine
// while its weapon reloads, rises into view when drawn, slashes for a melee strike, slides to
// the centre while aiming and hides behind a scope.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/kit/effects/gun_effects.h"

namespace ih {

class Transform;
class Weapon;

class WeaponModel : public Component {
  IH_COMPONENT(WeaponModel)

 public:
  /// Local position when idle (right of and below the view) and when aiming down the sights.
  Vec3 rest_position{0.22f, -0.2f, 0.55f};
  Vec3 aim_position{0.0f, -0.12f, 0.5f};
  /// Degrees the model is turned at rest (none while aiming).
  Vec3 rest_euler{0, 0, 0};
  /// Bob height at a full run, metres, and strides per second.
  float bob_amount = 0.018f;
  float bob_frequency = 1.6f;
  /// Speed (m/s) at which the bob is full.
  float full_bob_speed = 6.0f;
  /// How fast a kick settles, per second.
  float kick_recovery = 14.0f;
  /// Breathing drift while idle, metres.
  float sway_amount = 0.0025f;
  /// Degrees of lag per degree a frame the view turns (and the most it lags).
  float look_lag = 0.35f;
  float max_look_lag = 4.0f;

  /// The cases and smoke it throws off when it fires.
  GunLeavings leavings;

  /// Pushes the model back and tilts it up, by a shot's recoil in degrees.
  void kick(float recoil_degrees);
  /// A shot left: the kick, the slide or pump cycling, a spent case and smoke.
  void fired(float recoil_degrees);
  /// A melee slash lasting `seconds`.
  void swing(float seconds);
  /// 0 at rest, 1 aiming down the sights.
  void set_aim(float amount) { aim_ = amount; }
  /// Hides every mesh of the model (behind a scope) or shows it again.
  void set_hidden(bool hidden);
  bool hidden() const { return hidden_; }
  float kick_amount() const { return kick_; }
  /// How far the reload motion is lowered in (0 none, 1 fully down).
  float reload_dip() const { return reload_dip_; }

 protected:
  void start() override;
  void on_enable() override;
  void update() override;

 private:
  Vec3 camera_position() const;
  Quat camera_rotation() const;
  Weapon* weapon() const;
  /// Offsets of the reload, the draw and the melee slash this frame.
  void moving_parts(float dt, Vec3& offset, Vec3& euler);

  float kick_ = 0.0f;
  Vec3 kick_turn_{0, 0, 0};
  float aim_ = 0.0f;
  float phase_ = 0.0f;
  float stride_ = 0.0f;
  float clock_ = 0.0f;
  float draw_ = 1.0f;       // 0 just drawn .. 1 up
  float swing_left_ = 0.0f;
  float swing_seconds_ = 0.0f;
  float cycle_ = 1.0f;      // 0 just fired .. 1 slide or pump home
  float reload_dip_ = 0.0f;
  bool hidden_ = false;
  bool have_last_ = false;
  Vec3 last_camera_{0, 0, 0};
  Quat last_rotation_{1, 0, 0, 0};
  Vec2 lag_{0, 0};
  float eject_in_ = -1.0f;  // seconds to the case flying out; negative: none pending
  Transform* magazine_ = nullptr;
  Transform* port_ = nullptr;
  Transform* muzzle_ = nullptr;
  Transform* cycling_ = nullptr;  // the slide or the pump
  Vec3 magazine_home_{0, 0, 0};
  Vec3 cycling_home_{0, 0, 0};
};

}  // namespace ih
