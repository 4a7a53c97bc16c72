#pragma once
// SoldierAttack: a soldier's rifle. While its AI allows attacks and has a shot lined up it
// fires in bursts: a muzzle flash, a tracer line, a hit roll against the AI's accuracy, and
// the damage handed to whatever the bullet's ray struck first. It can be disabled on its own.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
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
  /// How long the muzzle flash and the tracer show.
  float flash_seconds = 0.05f;
  float tracer_seconds = 0.06f;

  /// Where bullets visibly leave (the gun's tip).
  Ref<Object> muzzle;
  /// Shown for a moment at each shot.
  Ref<Renderer> muzzle_flash;
  Ref<LineRenderer> tracer;

  /// Shots fired since the soldier appeared.
  int shots_fired() const { return shots_; }
  /// Shots whose ray delivered damage to someone.
  int shots_landed() const { return landed_; }

 protected:
  void awake() override;
  void update() override;
  void on_disable() override;

 private:
  void fire(const Vec3& aim_point, float hit_chance);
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
