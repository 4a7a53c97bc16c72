#include "game/kit/effects/muzzle_flash.h"

#include <map>
#include <tuple>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/mesh_part.h"
#include "game/kit/weapon_catalog.h"

namespace ih {

namespace {

/// Additive materials by colour, shared by every flash of that colour: they give off light
/// and are not lit themselves.
const MaterialRef& glow_material(const Color& light) {
  static std::map<std::tuple<float, float, float, float>, MaterialRef> made;
  MaterialRef& m = made[{light.r, light.g, light.b, light.a}];
  if (!m) {
    m = glowing_material("MuzzleFlash", {0, 0, 0, light.a}, {light.r, light.g, light.b, 1}, MaterialBlend::Additive);
  }
  return m;
}

MeshRenderer& piece(Engine& engine, Transform& parent, const char* name, MeshKind kind, const Vec3& at,
                    const Vec3& scale, const Vec3& euler, const MaterialRef& material) {
  return add_mesh_part(engine, parent, name, kind, at, quat_from_euler(euler), scale, material, false);
}

/// A short-lived lamp a little ahead of the muzzle, so each shot lights the walls and faces
/// near it. It lives on the default layer: the first-person gun's own layer is drawn by a
/// camera that sees only the gun.
void add_flash_light(Engine& engine, Transform& flash, const MuzzleFlashLook& look) {
  Object& lamp = engine.create_object("FlashLight", &flash);
  lamp.transform().set_local_position({0, 0, look.length + 0.6f});
  Light& light = lamp.add_component<Light>();
  light.type = LightType::Point;
  light.color = {look.flame.r, look.flame.g, look.flame.b, 1};
  // Bigger flashes throw more light further; a suppressed one barely any.
  light.intensity = 0.75f * look.flame.a / 0.6f;
  light.range = 2.0f + 12.0f * look.length;
}

}  // namespace

MuzzleFlashLook MuzzleFlashLook::rifle() { return {}; }

MuzzleFlashLook MuzzleFlashLook::of(WeaponKind kind) {
  MuzzleFlashLook look;
  switch (kind) {
    case WeaponKind::Pistol:
      look.core = {1.0f, 0.8f, 0.42f, 0.9f};
      look.flame = {1.0f, 0.55f, 0.18f, 0.55f};
      look.size = 0.05f;
      look.length = 0.1f;
      break;
    case WeaponKind::SubmachineGun:
      // Suppressed: a small, dim flicker.
      look.core = {0.7f, 0.45f, 0.2f, 0.6f};
      look.flame = {0.5f, 0.25f, 0.08f, 0.4f};
      look.size = 0.04f;
      look.length = 0.07f;
      look.petals = 3;
      break;
    case WeaponKind::Sniper:
      look.core = {1.0f, 0.86f, 0.6f, 0.95f};
      look.flame = {1.0f, 0.62f, 0.3f, 0.65f};
      look.size = 0.1f;
      look.length = 0.32f;
      look.petals = 6;
      break;
    case WeaponKind::Shotgun:
      look.core = {1.0f, 0.6f, 0.22f, 0.95f};
      look.flame = {1.0f, 0.4f, 0.08f, 0.7f};
      look.size = 0.12f;
      look.length = 0.3f;
      look.petals = 5;
      break;
    case WeaponKind::MachineGun:
      look.core = {1.0f, 0.66f, 0.28f, 0.9f};
      look.flame = {1.0f, 0.45f, 0.12f, 0.6f};
      look.size = 0.085f;
      look.length = 0.24f;
      break;
    default:
      break;
  }
  return look;
}

void MuzzleFlash::on_enable() {
  CosmeticRandom& r = CosmeticRandom::of(game_object().engine());
  transform().set_local_euler_angles({0, 0, r.range(0.0f, 360.0f)});
  transform().set_local_scale(base_scale * Vec3(r.range(0.8f, 1.2f), r.range(0.8f, 1.2f), r.range(0.7f, 1.3f)));
}

Object& build_muzzle_flash(Engine& engine, Transform& muzzle, const MuzzleFlashLook& look) {
  Object& flash = engine.create_object("Flash", &muzzle);
  flash.set_layer(muzzle.game_object().layer());
  // Built off, so the component's first showing is what rolls it.
  flash.set_active(false);
  const MaterialRef& hot = glow_material(look.core);
  const MaterialRef& outer = glow_material(look.flame);
  piece(engine, flash.transform(), "Core", MeshKind::Sphere, {0, 0, look.size * 0.4f}, Vec3(look.size),
        Vec3(0), hot);
  piece(engine, flash.transform(), "Flame", MeshKind::Sphere, {0, 0, look.length * 0.5f},
        {look.size * 0.55f, look.size * 0.55f, look.length}, Vec3(0), outer);
  for (int i = 0; i < look.petals; ++i) {
    const float angle = 180.0f * static_cast<float>(i) / static_cast<float>(look.petals);
    piece(engine, flash.transform(), "Petal", MeshKind::Box, {0, 0, look.size * 0.3f},
          {look.size * 0.16f, look.size * 2.2f, look.size * 0.08f}, {0, 0, angle}, outer);
  }
  add_flash_light(engine, flash.transform(), look);
  flash.add_component<MuzzleFlash>();
  return flash;
}

const MaterialRef& muzzle_flash_glint_material() {
  static const MaterialRef m = [] {
    MaterialRef g = Material::make("ScopeGlint", {1.0f, 1.0f, 0.95f, 1});
    g->emissive_color = {1.0f, 0.97f, 0.85f, 1};
    g->blend = MaterialBlend::Additive;
    return g;
  }();
  return m;
}

}  // namespace ih
