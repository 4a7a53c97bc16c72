#pragma once
// SoldierAttack: a soldier's rifle. While its AI allows attacks and has a shot lined up it
// fires in bursts: a muzzle flash, a tracer line, a hit roll against the AI's accuracy, and
// the damage handed to whatever the bullet's ray struck first. It can be disabled on its own.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"

namespace ih {

class PhysicsWorld;
class Soldier;
class SoldierAI;

class SoldierAttack : public Component {
  IH_COMPONENT(SoldierAttack)

 public:
  /// Damage of one bullet before the target's own rules.
  float damage = 6.0f;
  /// Shots per burst.
  int burst_size = 3;
  /// Seconds between the shots of a burst.
  float shot_interval = 0.12f;
  /// Pause between bursts, drawn between these two.
  float burst_pause_min = 0.7f;
  float burst_pause_max = 1.4f;
  /// Farthest a bullet flies, metres.
  float range = 80.0f;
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
