#pragma once
// ExplosiveBarrel: a red barrel that takes hits like anyone and blows up when its hit points
// run out, hurting everything around it (other barrels too, a moment later).
#include "engine/core/component.h"
#include "game/kit/damage.h"

namespace ih {

class ExplosiveBarrel : public Component, public Damageable {
  IH_COMPONENT(ExplosiveBarrel)

 public:
  float hit_points = 30.0f;
  float blast_radius = 6.0f;
  float blast_damage = 150.0f;
  /// Height of the blast centre above the barrel's foot.
  float blast_height = 0.5f;
  /// A barrel set off by another blast goes this much later, so a row of them ripples.
  float chain_delay = 0.15f;

  void take_damage(const DamageInfo& info) override;
  bool is_dead() const override { return exploded_ || hit_points <= 0.0f; }

  /// The explosive object's damage call: `amount` of damage from no one in particular.
  void ApplyDamage(float amount);
  /// Blows up now, whatever its hit points.
  void explode();
  bool exploded() const { return exploded_; }

 protected:
  static void bind(MessageTable& t);

 private:
  bool exploded_ = false;
  DamageInfo last_hit_;  // whoever set it off is credited with the blast
};

}  // namespace ih
