#pragma once
// The calls the shooter kit makes into the mission: who died, a head shot, the first scope
// use, an air-strike blast, whether the player may be hurt, each hit on the player and each
// hit the player lands. The mission's components plug themselves in; a hook left empty does
// nothing.
#include <functional>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "game/kit/damage.h"

namespace ih {

class KitEvents : public EngineService {
 public:
  explicit KitEvents(Engine&) {}

  std::function<void(bool is_sniper)> enemy_died;       // the wave system counts it
  std::function<void()> companion_died;                 // mission set-up replaces it
  std::function<void()> player_died;                    // the mission manager decides the outcome
  std::function<void()> head_shot;                      // the HUD's banner
  std::function<void()> scope_first_used;               // once per mission
  std::function<void(const Vec3&)> air_strike_blast;    // shake, sound, re-arm the strike
  std::function<bool()> player_can_get_damage;          // team-deathmatch loadout protection
  std::function<void(const DamageInfo&)> player_hit;    // damage indicators
  std::function<void(const DamageInfo&, bool killed)> player_landed_hit;  // the crosshair's hit marker

  void notify_enemy_died(bool is_sniper) const { if (enemy_died) enemy_died(is_sniper); }
  void notify_companion_died() const { if (companion_died) companion_died(); }
  void notify_player_died() const { if (player_died) player_died(); }
  void notify_head_shot() const { if (head_shot) head_shot(); }
  void notify_scope_first_used() const { if (scope_first_used) scope_first_used(); }
  void notify_air_strike_blast(const Vec3& at) const { if (air_strike_blast) air_strike_blast(at); }
  bool player_may_be_hurt() const { return !player_can_get_damage || player_can_get_damage(); }
  void notify_player_hit(const DamageInfo& info) const { if (player_hit) player_hit(info); }
  void notify_player_landed_hit(const DamageInfo& info, bool killed) const {
    if (player_landed_hit) player_landed_hit(info, killed);
  }
};

}  // namespace ih
