/*
 * Counts down a barrel's hit points and turns the final hit into a kit::explode blast, at once or
 * after chain_delay.
 */
#include "game/kit/weapons/explosive_barrel.h"

#include "engine/engine.h"
#include "game/kit/weapons/explosion.h"

namespace ih {

void ExplosiveBarrel::bind(MessageTable& t) {
  t.on("explode", &ExplosiveBarrel::explode);
  t.on("ApplyDamage", &ExplosiveBarrel::ApplyDamage);
}

void ExplosiveBarrel::take_damage(const DamageInfo& info) {
  if (exploded_ || hit_points <= 0.0f) return;
  hit_points -= info.amount;
  // Hits after the fatal one return above, so credit stays with whoever emptied the hit points,
  // even during the delay.
  last_hit_ = info;
  if (hit_points > 0.0f) return;
  if (info.explosion && chain_delay > 0.0f) {
    invoke("explode", chain_delay);
  } else {
    explode();
  }
}

void ExplosiveBarrel::ApplyDamage(float amount) {
  DamageInfo info;
  info.amount = amount;
  info.origin = info.point = transform().position();
  take_damage(info);
}

void ExplosiveBarrel::explode() {
  if (exploded_) return;
  // Set before the blast, which may reach this barrel's own collider and call take_damage again.
  exploded_ = true;
  hit_points = 0.0f;
  kit::BlastOptions options;
  options.from_player = last_hit_.from_player;
  options.from_companion = last_hit_.from_companion;
  options.weapon_number = last_hit_.weapon_number;
  const Vec3 centre = transform().position() + Vec3(0, blast_height, 0);
  game_object().engine().destroy(game_object());
  kit::explode(game_object().engine(), centre, blast_radius, blast_damage, last_hit_.attacker, options);
}

}  // namespace ih
