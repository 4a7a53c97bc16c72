#pragma once
// WeaponModel: the first-person model of a weapon, built from primitives in front of the
// camera. It bobs with the player's stride, kicks back on each shot, slides to the centre while
// aiming and hides behind a scope.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class WeaponModel : public Component {
  IH_COMPONENT(WeaponModel)

 public:
  /// Local position when idle (right of and below the view) and when aiming down the sights.
  Vec3 rest_position{0.22f, -0.2f, 0.55f};
  Vec3 aim_position{0.0f, -0.12f, 0.5f};
  /// Bob height at a full run, metres, and strides per second.
  float bob_amount = 0.018f;
  float bob_frequency = 1.6f;
  /// Speed (m/s) at which the bob is full.
  float full_bob_speed = 6.0f;
  /// How fast a kick settles, per second.
  float kick_recovery = 14.0f;

  /// Pushes the model back and tilts it up, by a shot's recoil in degrees.
  void kick(float recoil_degrees);
  /// 0 at rest, 1 aiming down the sights.
  void set_aim(float amount) { aim_ = amount; }
  /// Hides every mesh of the model (behind a scope) or shows it again.
  void set_hidden(bool hidden);
  bool hidden() const { return hidden_; }
  float kick_amount() const { return kick_; }

 protected:
  void start() override;
  void on_enable() override;
  void update() override;

 private:
  Vec3 camera_position() const;

  float kick_ = 0.0f;
  float aim_ = 0.0f;
  float phase_ = 0.0f;
  float stride_ = 0.0f;
  bool hidden_ = false;
  bool have_last_ = false;
  Vec3 last_camera_{0, 0, 0};
};

}  // namespace ih
