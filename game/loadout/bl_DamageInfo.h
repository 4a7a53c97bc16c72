#pragma once
// bl_DamageInfo: one hit on the player as the damage-indicator side hears it: how much and
// from whom.
#include "engine/core/ref.h"

namespace ih {

class Object;

struct bl_DamageInfo {
  /// A hit of `damage`.
  explicit bl_DamageInfo(float damage) : Damage(damage) {}

  float Damage = 0.0f;
  /// The attacker's object (empty when unknown or gone).
  Ref<Object> Sender;
};

}  // namespace ih
