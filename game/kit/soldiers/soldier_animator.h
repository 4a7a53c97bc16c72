#pragma once
// SoldierAnimator: animates a soldier's body from what the soldier does, read each frame after
// the brain and the rifle have acted: its motion over the ground gives the idle, walk and run
// cycles, a target in sight raises the rifle to aim (pitched at the target), each round fired
// kicks it, each hit taken flinches it away from the shot, ducking crouches it and death
// topples it over, away from the killing shot. It never changes what the soldier decides or
// where its hit zones are.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/kit/soldiers/figure_pose.h"
#include "game/kit/soldiers/soldier_body.h"

namespace ih {

class Soldier;
class SoldierAI;
class SoldierAttack;

class SoldierAnimator : public Component {
  IH_COMPONENT(SoldierAnimator)

 public:
  /// What the figure is showing, for tests and the console's eyes.
  enum class Action { Idle, Walk, Run, Aim, Crouch, Dead };

  /// The parts it moves (set by the soldier's builder).
  SoldierBody body;
  FigureShape shape;
  /// Beyond this distance from the main camera the pose is refreshed only every few frames.
  float near_distance = 45.0f;

  Action action() const;
  /// The inputs of the last pose and the pose itself.
  const FigureAction& state() const { return action_; }
  const FigurePose& pose() const { return pose_; }

 protected:
  void awake() override;
  void late_update() override;

 private:
  void observe(float dt);
  void apply();
  float aim_pitch_towards(const Vec3& point) const;

  Ref<Soldier> soldier_;
  Ref<SoldierAI> ai_;
  Ref<SoldierAttack> attack_;
  FigureAction action_;
  FigurePose pose_;
  Vec3 last_position_{0};
  bool have_last_ = false;
  int shots_seen_ = 0;
  float hit_points_seen_ = 0.0f;
  float pending_dt_ = 0.0f;
  int frames_skipped_ = 0;
  bool lying_still_ = false;
};

}  // namespace ih
