/*
 * Turns a weapon kind into its leavings and spawns them as particles. GunLeavings::of is a plain
 * table; eject_shell and muzzle_smoke act at once on the values passed in, so the eject delay has
 * to be waited out before eject_shell is called. Both draw their scatter from CosmeticRandom.
 */
#include "game/kit/effects/gun_effects.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/effects/particle.h"
#include "game/kit/weapon_catalog.h"

namespace ih {

GunLeavings GunLeavings::of(WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Pistol: return {ShellKind::Pistol, 0.0f, 0.15f};
    case WeaponKind::Rifle: return {ShellKind::Rifle, 0.0f, 0.2f};
    case WeaponKind::SubmachineGun: return {ShellKind::Pistol, 0.0f, 0.1f};
    case WeaponKind::MachineGun: return {ShellKind::Rifle, 0.0f, 0.3f};
    case WeaponKind::Sniper: return {ShellKind::Sniper, 0.55f, 0.9f};
    case WeaponKind::Shotgun: return {ShellKind::Shotgun, 0.4f, 1.0f};
    // Other kinds get no shell and zero smoke, which both spawning functions turn away at their
    // first line.
    default: return {};
  }
}

void eject_shell(Engine& engine, ShellKind kind, const Vec3& port, const Vec3& right, const Vec3& up,
                 const Vec3& forward) {
  if (kind == ShellKind::None) return;
  static const MaterialRef brass = [] {
    MaterialRef m = Material::make("SpentBrass", {0.8f, 0.62f, 0.27f, 1});
    m->emissive_color = {0.12f, 0.09f, 0.03f, 1};
    return m;
  }();
  static const MaterialRef red = Material::make("SpentShell", {0.65f, 0.1f, 0.08f, 1});
  Vec3 scale{0.009f, 0.011f, 0.009f};  // the unit cylinder is 2 high
  // Half-lengths, because of the 2-high cylinder: 0.022 makes a rifle case 0.044 long.
  if (kind == ShellKind::Rifle) scale = {0.009f, 0.022f, 0.009f};
  if (kind == ShellKind::Sniper) scale = {0.012f, 0.034f, 0.012f};
  if (kind == ShellKind::Shotgun) scale = {0.02f, 0.03f, 0.02f};
  CosmeticRandom& r = CosmeticRandom::of(engine);
  Particle& p = Particle::spawn_piece(engine, static_cast<int>(MeshKind::Cylinder), port, scale,
                                      kind == ShellKind::Shotgun ? red : brass);
  // The cylinder's long axis is its local Y, so backward is passed as the up direction to lay the
  // case along the barrel's line.
  p.transform().set_rotation(look_rotation(up, -forward));  // lying across the port
  p.velocity = right * r.range(1.6f, 2.6f) + up * r.range(1.2f, 2.2f) - forward * r.range(0.0f, 0.6f);
  p.gravity = 9.8f;
  p.spin = {r.range(500.0f, 900.0f), r.range(-200.0f, 200.0f), r.range(200.0f, 500.0f)};
  p.lifetime = 0.9f;
  // They land about where the shooter stands.
  p.floor = port.y - 1.45f;
}

void muzzle_smoke(Engine& engine, const Vec3& muzzle, const Vec3& forward, float amount) {
  if (amount <= 0.0f) return;
  ParticleCount& count = engine.service<ParticleCount>();
  // Under load the faint wisps are dropped, while the heavy smoke of amounts from 0.5 up still
  // shows.
  if (count.crowded() && amount < 0.5f) return;
  static const MaterialRef smoke = [] {
    MaterialRef m = Material::make("MuzzleSmoke");
    m->texture = "puff";
    m->blend = MaterialBlend::Transparent;
    return m;
  }();
  CosmeticRandom& r = CosmeticRandom::of(engine);
  // A shotgun's 1.0 gives three puffs, at 0.05, 0.13 and 0.21 ahead of the muzzle; a machine gun's
  // 0.3 gives one.
  const int puffs = amount > 0.5f ? 3 : 1;
  for (int i = 0; i < puffs; ++i) {
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Puff, muzzle + forward * (0.05f + 0.08f * i), smoke);
    // It rolls off forward, out of the shooter's eyes.
    p.velocity = forward * r.range(1.2f, 2.2f) * (1.0f + amount) + Vec3(0, r.range(0.2f, 0.5f), 0);
    p.gravity = -0.3f;
    p.drag = 2.2f;
    // Amount stretches the life too: 1.0 lasts 0.8 to 1.28 seconds, 0.1 only 0.35 to 0.56.
    p.lifetime = r.range(0.5f, 0.8f) * (0.6f + amount);
    p.start_size = 0.03f + 0.04f * amount;
    p.end_size = (0.1f + 0.3f * amount) * r.range(0.8f, 1.2f);
    p.start_color = {0.82f, 0.82f, 0.8f, 0.1f + 0.25f * amount};
    p.end_color = {0.85f, 0.85f, 0.83f, 0.0f};
  }
}

}  // namespace ih
