#pragma once
// SoldierAttack: a soldier's rifle. While its AI allows attacks and has a shot lined up it
// fires in bursts: a muzzle flash, a tracer, a hit roll against the AI's accuracy, the damage
// handed to whatever the bullet's ray struck first and the mark it leaves there. It can be
// disabled on its own.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

class PhysicsWorld;
class Soldier;
class SoldierAI;

class SoldierAttack : public Component {
  IH_COMPONENT(SoldierAttack)

 public:
  /// Damage, bursts and reach.
  SoldierRifle rifle;
  /// How long the muzzle flash shows.
  float flash_seconds = 0.05f;
  /// Show tracers and impacts (off in tight benchmarks).
  bool effects = true;

  /// Where bullets visibly leave (the gun's tip).
  Ref<Object> muzzle;
  /// Shown for a moment at each shot.
  Ref<Object> muzzle_flash;

  /// Shots fired since the soldier appeared.
  int shots_fired() const { return shots_; }
  /// Shots whose ray delivered damage to someone.
  int shots_landed() const { return landed_; }

  /// Fires one round at `aim_point`, landing on it with `hit_chance` (0..1) and missing past
  /// it otherwise. The brain's shots come through here; a scripted scene may call it too.
  void fire(const Vec3& aim_point, float hit_chance);

 protected:
  void awake() override;
  void update() override;
  void on_disable() override;

 private:
  void show_effects(bool show);

  Ref<Soldier> soldier_;
  Ref<SoldierAI> ai_;
  PhysicsWorld* physics_ = nullptr;
  float cooldown_ = 0.0f;
  int burst_left_ = 0;
  float effect_left_ = 0.0f;
  int shots_ = 0;
  int landed_ = 0;
};

}  // namespace ih
