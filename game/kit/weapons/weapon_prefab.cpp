#include "game/kit/weapons/weapon_prefab.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/kit_layers.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_model.h"

namespace ih {

namespace {

struct Palette {
  MaterialRef metal = Material::make("GunMetal", Color{0.16f, 0.17f, 0.19f, 1});
  MaterialRef dark = Material::make("GunDark", Color{0.07f, 0.07f, 0.08f, 1});
  MaterialRef wood = Material::make("GunWood", Color{0.42f, 0.25f, 0.12f, 1});
  MaterialRef olive = Material::make("GunOlive", Color{0.28f, 0.33f, 0.2f, 1});
  MaterialRef lens = Material::make("ScopeLens", Color{0.1f, 0.25f, 0.35f, 1});
  MaterialRef flash = [] {
    MaterialRef m = Material::make("MuzzleFlash", Color{1.0f, 0.85f, 0.4f, 0.9f});
    m->emissive_color = Color{1.0f, 0.75f, 0.3f, 1};
    m->blend = MaterialBlend::Additive;
    return m;
  }();
};

const Palette& palette() {
  static const Palette p;
  return p;
}

/// One primitive of a model, on its parent's layer. Cylinders given `along_z` lie along the
/// barrel axis; their size is (diameter, diameter, length).
Object& part(Engine& engine, Transform& parent, const char* name, MeshKind kind, const Vec3& position,
             const Vec3& size, const MaterialRef& material, const Vec3& euler = Vec3(0),
             bool along_z = false) {
  Object& o = engine.create_object(name, &parent);
  o.set_layer(parent.game_object().layer());
  o.transform().set_local_position(position);
  Vec3 scale = size;
  Vec3 angles = euler;
  if (kind == MeshKind::Cylinder && along_z) {
    scale = Vec3(size.x, size.z * 0.5f, size.y);  // the unit cylinder is 2 high along Y
    angles.x += 90.0f;
  }
  o.transform().set_local_euler_angles(angles);
  o.transform().set_local_scale(scale);
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = kind;
  mesh.cast_shadows = false;
  mesh.set_shared_material(material);
  return o;
}

Object& barrel(Engine& engine, Transform& model, float diameter, float length, float z, float y = 0.0f) {
  return part(engine, model, "Barrel", MeshKind::Cylinder, {0, y, z}, {diameter, diameter, length},
              palette().metal, Vec3(0), true);
}

}  // namespace

Vec3 build_weapon_model(Engine& engine, Transform& m, WeaponKind kind) {
  const Palette& c = palette();
  switch (kind) {
    case WeaponKind::Pistol:
      part(engine, m, "Slide", MeshKind::Box, {0, 0.03f, 0.06f}, {0.035f, 0.04f, 0.17f}, c.metal);
      barrel(engine, m, 0.018f, 0.04f, 0.16f, 0.035f);
      part(engine, m, "Grip", MeshKind::Box, {0, -0.035f, 0.0f}, {0.03f, 0.1f, 0.045f}, c.dark, {15, 0, 0});
      return {0, 0.035f, 0.19f};
    case WeaponKind::Rifle:
      part(engine, m, "Receiver", MeshKind::Box, {0, 0, 0.05f}, {0.05f, 0.07f, 0.35f}, c.metal);
      barrel(engine, m, 0.022f, 0.25f, 0.33f, 0.01f);
      part(engine, m, "Magazine", MeshKind::Box, {0, -0.08f, 0.1f}, {0.035f, 0.12f, 0.06f}, c.dark, {12, 0, 0});
      part(engine, m, "Stock", MeshKind::Box, {0, -0.015f, -0.2f}, {0.04f, 0.07f, 0.18f}, c.dark);
      part(engine, m, "Sight", MeshKind::Box, {0, 0.05f, 0.05f}, {0.015f, 0.025f, 0.12f}, c.dark);
      part(engine, m, "Grip", MeshKind::Box, {0, -0.065f, -0.04f}, {0.03f, 0.08f, 0.04f}, c.dark, {15, 0, 0});
      return {0, 0.01f, 0.46f};
    case WeaponKind::Sniper:
      part(engine, m, "Stock", MeshKind::Box, {0, -0.005f, 0.0f}, {0.045f, 0.065f, 0.5f}, c.wood);
      barrel(engine, m, 0.02f, 0.45f, 0.45f, 0.01f);
      part(engine, m, "Scope", MeshKind::Cylinder, {0, 0.065f, 0.05f}, {0.04f, 0.04f, 0.24f}, c.dark, Vec3(0), true);
      part(engine, m, "Lens", MeshKind::Cylinder, {0, 0.065f, 0.171f}, {0.034f, 0.034f, 0.004f}, c.lens, Vec3(0), true);
      part(engine, m, "Bolt", MeshKind::Box, {0.035f, 0.02f, -0.02f}, {0.03f, 0.015f, 0.015f}, c.metal);
      part(engine, m, "Magazine", MeshKind::Box, {0, -0.055f, 0.04f}, {0.03f, 0.05f, 0.07f}, c.dark);
      return {0, 0.01f, 0.68f};
    case WeaponKind::Shotgun:
      part(engine, m, "Receiver", MeshKind::Box, {0, 0, 0.02f}, {0.05f, 0.065f, 0.2f}, c.metal);
      barrel(engine, m, 0.032f, 0.45f, 0.33f, 0.012f);
      part(engine, m, "Tube", MeshKind::Cylinder, {0, -0.022f, 0.3f}, {0.024f, 0.024f, 0.38f}, c.dark, Vec3(0), true);
      part(engine, m, "Pump", MeshKind::Box, {0, -0.03f, 0.24f}, {0.048f, 0.042f, 0.14f}, c.wood);
      part(engine, m, "Stock", MeshKind::Box, {0, -0.03f, -0.18f}, {0.045f, 0.08f, 0.22f}, c.wood, {-6, 0, 0});
      return {0, 0.012f, 0.56f};
    case WeaponKind::MachineGun:
      part(engine, m, "Receiver", MeshKind::Box, {0, 0, 0.05f}, {0.08f, 0.09f, 0.36f}, c.metal);
      barrel(engine, m, 0.036f, 0.4f, 0.42f, 0.01f);
      part(engine, m, "Shroud", MeshKind::Cylinder, {0, 0.01f, 0.3f}, {0.05f, 0.05f, 0.16f}, c.dark, Vec3(0), true);
      part(engine, m, "AmmoBox", MeshKind::Box, {-0.07f, -0.05f, 0.08f}, {0.07f, 0.09f, 0.11f}, c.olive);
      part(engine, m, "Handle", MeshKind::Box, {0, 0.07f, 0.08f}, {0.02f, 0.03f, 0.12f}, c.dark);
      part(engine, m, "Stock", MeshKind::Box, {0, -0.01f, -0.2f}, {0.05f, 0.08f, 0.16f}, c.dark);
      part(engine, m, "Grip", MeshKind::Box, {0, -0.08f, -0.05f}, {0.035f, 0.09f, 0.045f}, c.dark, {15, 0, 0});
      return {0, 0.01f, 0.62f};
    case WeaponKind::Grenade:
      part(engine, m, "Body", MeshKind::Sphere, {0, 0, 0.05f}, Vec3(0.075f), c.olive);
      part(engine, m, "Fuse", MeshKind::Cylinder, {0, 0.045f, 0.05f}, {0.025f, 0.03f, 0.025f}, c.metal);
      part(engine, m, "Lever", MeshKind::Box, {0.018f, 0.02f, 0.05f}, {0.008f, 0.06f, 0.018f}, c.metal, {0, 0, -12});
      return {0, 0, 0.1f};
    case WeaponKind::Melee:
      part(engine, m, "Handle", MeshKind::Box, {0, -0.03f, 0.0f}, {0.03f, 0.09f, 0.035f}, c.dark);
      part(engine, m, "Blade", MeshKind::Box, {0, 0.02f, 0.12f}, {0.006f, 0.03f, 0.2f}, c.metal);
      return {0, 0.02f, 0.22f};
  }
  return {0, 0, 0.3f};
}

WeaponHolder& make_weapon_holder(Engine& engine, Transform& camera, const WeaponCatalog& catalog) {
  CreationBatch batch(engine);
  Object& root = engine.create_object("WeaponHolder", &camera);
  root.set_tag("gun");
  root.set_layer(kit_layers::FirstPerson);
  auto& holder = root.add_component<WeaponHolder>();
  holder.reset_slots(catalog.count());
  holder.give_weapon(1);  // the free starting weapon

  for (const WeaponSpec& entry : catalog.weapons()) {
    Object& o = engine.create_object("Weapon_" + std::to_string(entry.number), &root.transform());
    o.set_layer(kit_layers::FirstPerson);
    auto& weapon = o.add_component<Weapon>();
    weapon.configure(entry);
    auto& source = o.add_component<AudioSource>();
    source.play_on_awake = false;

    Object& model_object = engine.create_object("Model", &o.transform());
    model_object.set_layer(kit_layers::FirstPerson);
    auto& model = model_object.add_component<WeaponModel>();
    if (entry.kind == WeaponKind::Grenade) {
      model.rest_position = {0.2f, -0.2f, 0.45f};
      model.aim_position = model.rest_position;
    }
    model_object.transform().set_local_position(model.rest_position);
    const Vec3 muzzle_at = build_weapon_model(engine, model_object.transform(), entry.kind);

    Object& muzzle = engine.create_object("Muzzle", &model_object.transform());
    muzzle.set_layer(kit_layers::FirstPerson);
    muzzle.transform().set_local_position(muzzle_at);
    if (entry.kind != WeaponKind::Grenade && entry.kind != WeaponKind::Melee) {
      Object& flash = part(engine, muzzle.transform(), "Flash", MeshKind::Sphere, {0, 0, 0.03f},
                           {0.07f, 0.07f, 0.11f}, palette().flash);
      flash.set_active(false);
      weapon.muzzle_flash = Ref<Object>(flash);
    }
    weapon.muzzle = Ref<Object>(muzzle);
    weapon.model = Ref<WeaponModel>(model);
    holder.add_weapon(weapon);
    o.set_active(false);
  }
  return holder;
}

Object& make_explosive_barrel(Engine& engine, const Vec3& position) {
  static const MaterialRef paint = Material::make("BarrelPaint", Color{0.72f, 0.12f, 0.08f, 1});
  static const MaterialRef band = Material::make("BarrelBand", Color{0.2f, 0.18f, 0.16f, 1});
  static const MaterialRef mark = [] {
    MaterialRef m = Material::make("BarrelMark", Color{0.95f, 0.8f, 0.1f, 1});
    m->emissive_color = Color{0.25f, 0.2f, 0.0f, 1};
    return m;
  }();

  CreationBatch batch(engine);
  Object& o = engine.create_object("ExplosiveBarrel");
  o.set_layer(kit_layers::Environment);
  o.transform().set_position(position);
  auto& collider = o.add_component<BoxCollider>();
  collider.set_size({0.62f, 1.0f, 0.62f});
  collider.set_center({0, 0.5f, 0});
  o.add_component<ExplosiveBarrel>();

  const auto piece = [&](const char* name, float y, const Vec3& scale, const MaterialRef& material) {
    Object& p = engine.create_object(name, &o.transform());
    p.set_layer(kit_layers::Environment);
    p.transform().set_local_position({0, y, 0});
    p.transform().set_local_scale(scale);
    auto& mesh = p.add_component<MeshRenderer>();
    mesh.mesh = MeshKind::Cylinder;
    mesh.set_shared_material(material);
  };
  piece("Body", 0.5f, {0.6f, 0.5f, 0.6f}, paint);
  piece("BandLow", 0.25f, {0.63f, 0.025f, 0.63f}, band);
  piece("BandHigh", 0.75f, {0.63f, 0.025f, 0.63f}, band);
  piece("Stripe", 0.5f, {0.605f, 0.06f, 0.605f}, mark);
  return o;
}

}  // namespace ih
