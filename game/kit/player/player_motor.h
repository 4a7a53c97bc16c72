#pragma once
// PlayerMotor: walks, jumps and crouches the player's capsule (the CharacterController on
// the "Player" root) from the intent of PlayerInput, with gravity and smooth acceleration.
//
// Walk speed = GameManager.PlayerSpeed × "PlayerSen" × (1 − MyWeight / 100) of the weapon in
// hand. That product is a speed setting rather than metres per second: PlayerSpeed 19 at the
// slider's middle (0.5) would be a sprint, so the motor moves at k_metres_per_speed_unit
// metres per second per unit of it (about 5.4 m/s with the pistol at the default setting).
// "PlayerSen" reads 0 while absent, so the player stands still until the speed slider (or
// the player prefab) has stored a value. AdjustSpeed recomputes it 0.5 s of game time later.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class CharacterController;

class PlayerMotor : public Component {
  IH_COMPONENT(PlayerMotor)

 public:
  /// Received from the weapon holder when the weapon in hand changes.
  static constexpr const char* k_adjust_speed = "AdjustSpeed";

  /// Metres per second per unit of the walk-speed formula.
  static constexpr float k_metres_per_speed_unit = 0.6f;
  /// Delay between a weapon or speed-setting change and the new walk speed (game time).
  static constexpr float k_adjust_delay = 0.5f;

  /// The capsule it moves (the one on the root when left empty).
  Ref<CharacterController> controller;
  float jump_height = 1.1f;            ///< metres the feet rise at the top of a jump
  float gravity_scale = 2.0f;          ///< × the world's gravity: a jump that lands briskly
  float ground_acceleration = 40.0f;   ///< m/s² towards the wished velocity on the ground
  float ground_braking = 55.0f;        ///< m/s² when stopping or turning round
  float air_acceleration = 8.0f;       ///< m/s² of steering in the air
  float crouch_speed_factor = 0.5f;
  float aim_speed_factor = 0.8f;       ///< walking while aiming is steadier
  float stand_height = 1.8f;
  float crouch_height = 1.15f;
  float radius = 0.4f;
  float crouch_transition_speed = 8.0f;  ///< share of the crouch made per second (camera)
  float max_fall_speed = 40.0f;

  /// The walk-speed formula with the values of now (prefs, run state, weapon in hand).
  float compute_walk_speed() const;
  /// The formula's value as last applied.
  float walk_speed() const { return walk_speed_; }
  /// Metres per second the player walks at, standing and not aiming.
  float move_speed() const { return walk_speed_ * k_metres_per_speed_unit; }
  /// Recomputes the walk speed k_adjust_delay seconds (scaled) from now; a newer call
  /// replaces a pending one.
  void AdjustSpeed();
  /// Recomputes the walk speed now.
  void apply_speed();

  bool is_grounded() const;
  bool is_crouching() const { return crouching_; }
  /// 0 standing .. 1 fully crouched, eased for the camera.
  float crouch_amount() const { return crouch_amount_; }
  /// Crouches, or stands up when there is room above; returns whether the state is as asked.
  bool set_crouching(bool crouch);
  /// Current velocity the motor drives with, m/s.
  Vec3 velocity() const { return horizontal_ + Vec3(0, vertical_, 0); }
  /// Respawn: standing, at rest.
  void reset();

 protected:
  static void bind(MessageTable& t);
  void awake() override;
  void start() override;
  void update() override;

 private:
  CharacterController* capsule() const;
  void shape_capsule(float height);
  bool room_to_stand() const;

  float walk_speed_ = 0.0f;
  Vec3 horizontal_{0, 0, 0};
  float vertical_ = 0.0f;
  bool crouching_ = false;
  float crouch_amount_ = 0.0f;
};

}  // namespace ih
