#pragma once
// ThrownGrenade: a grenade in flight. It flies under gravity, bounces off what it meets
// (losing speed each time), comes to rest, and explodes when its fuse has burnt down.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/kit_layers.h"

namespace ih {

class Engine;

class ThrownGrenade : public Component {
  IH_COMPONENT(ThrownGrenade)

 public:
  Vec3 velocity{0, 0, 0};
  /// Seconds from the throw to the blast.
  float fuse_seconds = 2.5f;
  float blast_radius = 6.0f;
  /// Damage at the blast centre.
  float blast_damage = 120.0f;
  Ref<Object> attacker;
  bool from_player = false;
  int weapon_number = 0;
  /// Radius of the grenade's own sphere, metres.
  float radius = 0.08f;
  /// Share of the speed into a surface kept as bounce, and of the speed along it lost.
  float bounciness = 0.4f;
  float friction = 0.3f;
  /// What it bounces off.
  uint32_t collision_mask = kit_layers::k_shootable;

  /// A grenade at `position` flying at `velocity` (its collider on the Projectile layer).
  static ThrownGrenade& spawn(Engine& engine, const Vec3& position, const Vec3& velocity);

  /// Blows up now (the fuse calls it; so can a console or another blast).
  void Explode();
  bool exploded() const { return exploded_; }
  bool at_rest() const { return at_rest_; }
  int bounces() const { return bounces_; }
  float fuse_left() const { return fuse_seconds - burnt_; }

 protected:
  static void bind(MessageTable& t);
  void fixed_update() override;

 private:
  void fly(float dt);

  float burnt_ = 0.0f;
  bool exploded_ = false;
  bool at_rest_ = false;
  int bounces_ = 0;
};

}  // namespace ih
