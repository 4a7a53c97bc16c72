#pragma once
// Explosion: the visible blast (a white flash, a hot heart and soft fire round it, then smoke
// rolling up, sparks, debris and a burnt patch on the ground) whose object removes itself when
// its fire has played; and kit::explode, the blast itself: damage to everything in reach, a
// shove for loose bodies, and the effect.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/kit_layers.h"

namespace ih {

class Engine;

class Explosion : public Component {
  IH_COMPONENT(Explosion)

 public:
  /// Reach of the blast; the fireball grows to about this size.
  float radius = 4.0f;
  /// Seconds the effect plays before its object goes.
  float lifetime = 0.9f;

  /// An explosion effect at a position (the "positioned explosion effect" of the kit).
  static Explosion& spawn(Engine& engine, const Vec3& position, float radius);

  float age() const { return age_; }

 protected:
  void update() override;

 private:
  float age_ = 0.0f;
};

namespace kit {

struct BlastOptions {
  bool from_player = false;
  bool from_companion = false;
  int weapon_number = 0;
  /// Impulse on rigid bodies at the centre (it falls off to nothing at the radius).
  float force = 12.0f;
  /// What the blast reaches.
  uint32_t layer_mask = kit_layers::k_shootable;
  /// Spawn the visible Explosion.
  bool effect = true;
};

/// The blast's damage at `distance` from its centre: full at the centre, a fifth at the edge,
/// nothing beyond.
float blast_damage_at(float damage, float radius, float distance);

/// A blast at `position`: every Damageable with a collider within `radius` is hurt once (by
/// its nearest collider's distance, with falloff), every rigid body in reach is pushed away,
/// and the effect is shown. Returns how many Damageables were hurt.
int explode(Engine& engine, const Vec3& position, float radius, float damage, Ref<Object> attacker = {},
            const BlastOptions& options = {});

}  // namespace kit
}  // namespace ih
