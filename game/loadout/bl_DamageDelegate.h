#pragma once
// bl_DamageDelegate: the run-wide hub between the player's hits and the damage-indicator
// overlay. Three events (an indicator request, a damage, a death); handlers subscribe with
// a token and unsubscribe with it. Raising an event with no handler does nothing.
#include <cstdint>
#include <functional>

#include "game/loadout/bl_DamageInfo.h"
#include "game/loadout/bl_IndicatorInfo.h"

namespace ih {

class bl_DamageDelegate {
 public:
  /// Identifies one subscription; 0 is never handed out.
  using Token = uint64_t;
  using IndicatorHandler = std::function<void(const bl_IndicatorInfo&)>;
  using DamageHandler = std::function<void(const bl_DamageInfo&)>;
  using DieHandler = std::function<void()>;

  /// Subscribes to OnIndicator.
  static Token subscribe_indicator(IndicatorHandler handler);
  /// Subscribes to OnDamageEvent.
  static Token subscribe_damage(DamageHandler handler);
  /// Subscribes to OnDieEvent.
  static Token subscribe_die(DieHandler handler);
  /// Ends a subscription of any of the three; false when the token is unknown.
  static bool unsubscribe(Token token);
  /// Handlers subscribed to each event.
  static int indicator_handlers();
  static int damage_handlers();
  static int die_handlers();

  /// Raises OnIndicator.
  static void NewEntry(const bl_IndicatorInfo& _info);
  /// Raises OnDamageEvent.
  static void OnDamage(const bl_DamageInfo& info);
  /// Raises OnDieEvent.
  static void OnDie();

  /// Drops every subscription (each new engine starts with none).
  static void reset_run_state();
};

}  // namespace ih
