#pragma once
// The kit's damage chain: a hit (bullet, blast, melee) becomes a DamageInfo delivered to the
// Damageable behind the collider that was hit, through that collider's HitZone.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Object;

struct DamageInfo {
  float amount = 0.0f;
  Ref<Object> attacker;        // root object of whoever caused it (may be empty)
  Vec3 origin{0, 0, 0};        // where the shot or blast came from
  Vec3 point{0, 0, 0};         // where it struck
  bool from_player = false;
  bool from_companion = false;
  bool head_shot = false;      // set by a head zone
  bool explosion = false;
  int weapon_number = 0;       // 0 when not a player weapon
};

/// Anything that can be hurt: the player and the soldiers.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void take_damage(const DamageInfo& info) = 0;
  virtual bool is_dead() const = 0;
};

/// Marks a collider's object as part of a Damageable (its body or its head).
class HitZone : public Component {
  IH_COMPONENT(HitZone)

  Ref<Component> owner;       // a component that is also a Damageable
  bool is_head = false;
  float multiplier = 1.0f;

  /// The owner as a Damageable, or null when it is gone.
  Damageable* target() const;
  /// Scales the hit by the zone, marks head shots and hands it to the owner.
  void receive(DamageInfo info) const;
};

/// The Damageable behind an object hit by a cast: its HitZone's owner, else a Damageable
/// component on the object or its parents.
Damageable* damageable_of(Object* hit_object);

}  // namespace ih
