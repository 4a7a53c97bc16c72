#pragma once
// bl_DamageCallback: on the player, the health the damage overlay follows (the real hit
// points are the kit's). It hears every hit the kit reports, tracks the health down to the
// death of each life, and asks for a hit indicator toward the attacker. Its health is the
// raw damage the kit player can still take, so it runs out with the player and not before;
// a respawn revives it.
#include "engine/core/component.h"
#include "game/kit/damage.h"
#include "game/loadout/bl_DamageInfo.h"

namespace ih {

class bl_DamageCallback : public Component {
  IH_COMPONENT(bl_DamageCallback)

 public:
  float Health = 100.0f;
  bool isDie = false;

  /// A hit: ignored once dead; lowers Health, raises the damage event and, at 0, the death.
  void OnDamage(const bl_DamageInfo& info);
  /// Marks the overlay dead at once and raises the death event.
  void Die();
  /// The player is back (a respawn): alive again, with the new life's health.
  void Revive();
  /// The kit's report of a hit on the player: the damage record, OnDamage, then an indicator
  /// request toward the attacker (or where the hit came from when the attacker is gone).
  void player_hit(const DamageInfo& hit);

 protected:
  void on_enable() override;
  void start() override { follow_player_health(); }
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  /// Health = the raw damage the kit player below this object can still take (the kit
  /// scales every hit down); unchanged when there is no kit player.
  void follow_player_health();
};

}  // namespace ih
