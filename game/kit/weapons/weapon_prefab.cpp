/*
 * This assembles the player's weapons under the camera, and separately an explosive barrel for the
 * scene. Each catalogue entry becomes a weapon object with a model child, which in turn holds the
 * gun's parts, the gloved hands, the muzzle and, for guns, the ejection port. WeaponModel depends
 * on this nesting and on the child names. A table by weapon kind sets where the model sits at rest
 * and when aimed. Finished weapons are registered with the holder and left inactive.
 */
#include "game/kit/weapons/weapon_prefab.h"

#include <glm/gtx/quaternion.hpp>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/muzzle_flash.h"
#include "game/kit/kit_layers.h"
#include "game/kit/mesh_part.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "game/kit/weapons/gun_models.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_model.h"

namespace ih {

namespace {

/// Where a weapon sits in front of the eye: its grip at rest and aimed down the sights, and
/// how it is turned at rest (the barrel leaning in towards the crosshair).
struct Placement {
  Vec3 rest;
  Vec3 aim;
  // Used by the fallback placement, which gives no turn of its own.
  Vec3 rest_euler{0, -3, 0};
};

// An aim x of 0 centres the gun. Sniper, grenade and melee have equal rest and aim positions, so
// aiming does not shift them, although WeaponModel still fades out their resting turn.
Placement placement(WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Pistol: return {{0.16f, -0.17f, 0.44f}, {0.0f, -0.072f, 0.36f}, {1, -4, -2}};
    case WeaponKind::Rifle: return {{0.2f, -0.23f, 0.42f}, {0.0f, -0.108f, 0.26f}, {0, -3, -3}};
    case WeaponKind::SubmachineGun: return {{0.19f, -0.22f, 0.42f}, {0.0f, -0.082f, 0.28f}, {0, -3, -3}};
    case WeaponKind::Sniper: return {{0.21f, -0.24f, 0.42f}, {0.21f, -0.24f, 0.42f}, {0, -3, -3}};
    case WeaponKind::Shotgun: return {{0.2f, -0.23f, 0.42f}, {0.0f, -0.074f, 0.28f}, {0, -3, -3}};
    case WeaponKind::MachineGun: return {{0.21f, -0.26f, 0.44f}, {0.0f, -0.137f, 0.3f}, {0, -3, -3}};
    case WeaponKind::Grenade: return {{0.19f, -0.15f, 0.4f}, {0.19f, -0.15f, 0.4f}, {10, -10, 0}};
    case WeaponKind::Melee: return {{0.2f, -0.2f, 0.38f}, {0.2f, -0.2f, 0.38f}, {-10, -12, 0}};
  }
  // Reached only for a value outside the listed kinds, since each case returns.
  return {{0.2f, -0.23f, 0.42f}, {0, -0.1f, 0.26f}};
}

struct HandPalette {
  MaterialRef glove = Material::make("PlayerGlove", Color{0.13f, 0.12f, 0.1f, 1});
  MaterialRef knuckle = Material::make("PlayerGloveKnuckle", Color{0.2f, 0.19f, 0.16f, 1});
  MaterialRef sleeve = [] {
    MaterialRef m = Material::make("PlayerSleeve", Color{0.34f, 0.4f, 0.26f, 1});
    m->texture = "camo";
    return m;
  }();
  MaterialRef cuff = Material::make("PlayerCuff", Color{0.24f, 0.28f, 0.18f, 1});
};

const HandPalette& hand_palette() {
  // Built on the first call and then shared by the hands of every weapon, so the materials are not
  // made again for each one.
  static const HandPalette p;
  return p;
}

MeshRenderer& hand_part(Engine& engine, Transform& model, const char* name, MeshKind kind, const Vec3& at,
                        const Vec3& scale, const Quat& rotation, const MaterialRef& material) {
  return add_mesh_part(engine, model, name, kind, at, rotation, scale, material, false);
}

/// A gloved hand at `grip` and the sleeve of its arm reaching back out of the view along
/// `towards_elbow` (model frame).
void arm(Engine& engine, Transform& model, const char* side, const Vec3& grip, const Vec3& towards_elbow,
         const Vec3& glove_size, float glove_pitch) {
  const HandPalette& c = hand_palette();
  const std::string s(side);
  hand_part(engine, model, ("Glove" + s).c_str(), MeshKind::Box, grip, glove_size, quat_from_euler({glove_pitch, 0, 0}),
            c.glove);
  // Slightly wider and longer than the glove, so the band stands out from its sides instead of
  // lying in the same planes.
  hand_part(engine, model, ("Knuckles" + s).c_str(), MeshKind::Box, grip + Vec3(0, glove_size.y * 0.35f, 0.0f),
            glove_size * Vec3(1.08f, 0.35f, 1.04f), quat_from_euler({glove_pitch, 0, 0}), c.knuckle);
  // Only the direction of the argument counts, not its length, but it must not be zero. The
  // rotation below also needs a unit vector.
  const Vec3 dir = glm::normalize(towards_elbow);
  // The wrist lies below and behind the glove's centre: a glove of 0.05 x 0.08 x 0.06 puts it
  // 0.028 down and 0.027 back. The offset is in the model's frame and ignores the glove's pitch.
  const Vec3 wrist = grip + Vec3(0, -glove_size.y * 0.35f, -glove_size.z * 0.45f);
  constexpr float k_forearm = 0.44f;
  // Turns the upright axis of the cuff and sleeve onto the arm's line. Both shapes look the same
  // from either end, so pointing away from the elbow makes no visible difference.
  const Quat along = glm::rotation(Vec3(0, 1, 0), -dir);
  hand_part(engine, model, ("Cuff" + s).c_str(), MeshKind::Cylinder, wrist + dir * 0.03f, {0.078f, 0.025f, 0.078f},
            along, c.cuff);
  // The sleeve's centre is half a forearm beyond the cuff's, 0.25 from the wrist.
  hand_part(engine, model, ("Sleeve" + s).c_str(), MeshKind::Capsule, wrist + dir * (0.03f + k_forearm * 0.5f),
            {0.088f, k_forearm * 0.5f, 0.088f}, along, c.sleeve);
}

/// The player's hands on a model of `kind`: the trigger hand on the grip, the other on the
/// handguard (both on the grip of a pistol; one hand for a grenade or the knife).
void build_hands(Engine& engine, Transform& model, WeaponKind kind) {
  const GunHold hold = gun_hold(kind);
  switch (kind) {
    case WeaponKind::Grenade:
      arm(engine, model, "R", {0.012f, -0.04f, -0.012f}, {0.25f, -0.55f, -0.8f}, {0.048f, 0.05f, 0.058f}, 0.0f);
      return;
    case WeaponKind::Melee:
      arm(engine, model, "R", {0, -0.002f, -0.03f}, {0.3f, -0.5f, -0.8f}, {0.045f, 0.05f, 0.085f}, 0.0f);
      return;
    case WeaponKind::Pistol:
      arm(engine, model, "R", {0.004f, -0.04f, -0.014f}, {0.28f, -0.45f, -0.85f}, {0.05f, 0.08f, 0.06f}, 16.0f);
      // The supporting hand follows the hold given for the kind, here moved slightly sideways; the
      // trigger hand uses fixed numbers because the grip is near the model's origin.
      arm(engine, model, "L", hold.support + Vec3(-0.006f, 0, 0), {-0.4f, -0.45f, -0.8f}, {0.048f, 0.07f, 0.06f}, 16.0f);
      return;
    // All long guns share these arms; only the support point differs between them. The left glove
    // sits 0.03 below that point, under the handguard.
    default:
      arm(engine, model, "R", {0.004f, -0.04f, -0.014f}, {0.3f, -0.5f, -0.8f}, {0.05f, 0.08f, 0.06f}, 18.0f);
      arm(engine, model, "L", hold.support + Vec3(0, -0.03f, 0), {-0.5f, -0.5f, -0.7f}, {0.062f, 0.045f, 0.085f}, 0.0f);
      return;
  }
}

}  // namespace

WeaponHolder& make_weapon_holder(Engine& engine, Transform& camera, const WeaponCatalog& catalog) {
  CreationBatch batch(engine);
  Object& root = engine.create_object("WeaponHolder", &camera);
  root.set_tag("gun");
  root.set_layer(kit_layers::FirstPerson);
  auto& holder = root.add_component<WeaponHolder>();
  // The slots come first because this sizes the owned flags that give_weapon() then marks.
  holder.reset_slots(catalog.count());
  holder.give_weapon(1);  // the free starting weapon

  for (const WeaponSpec& entry : catalog.weapons()) {
    Object& o = engine.create_object("Weapon_" + std::to_string(entry.number), &root.transform());
    o.set_layer(kit_layers::FirstPerson);
    auto& weapon = o.add_component<Weapon>();
    weapon.configure(entry);
    auto& source = o.add_component<AudioSource>();
    source.play_on_awake = false;

    // The model must be a direct child of the weapon object: WeaponModel::weapon() looks no
    // further than its parent.
    Object& model_object = engine.create_object("Model", &o.transform());
    model_object.set_layer(kit_layers::FirstPerson);
    auto& model = model_object.add_component<WeaponModel>();
    const Placement at = placement(entry.kind);
    model.rest_position = at.rest;
    model.aim_position = at.aim;
    model.rest_euler = at.rest_euler;
    // WeaponModel::start() sets the same position again; doing it here puts the model in place
    // before that runs.
    model_object.transform().set_local_position(model.rest_position);
    // The returned point is in the model's frame, so it can serve directly as the local position
    // of the muzzle child.
    const Vec3 muzzle_at = build_weapon_model(engine, model_object.transform(), entry.kind);
    build_hands(engine, model_object.transform(), entry.kind);

    // Made for every kind, grenade and knife included, because weapon.muzzle is set for all of
    // them. WeaponModel finds it by this name.
    Object& muzzle = engine.create_object("Muzzle", &model_object.transform());
    muzzle.set_layer(kit_layers::FirstPerson);
    muzzle.transform().set_local_position(muzzle_at);
    // Grenade and knife get no flash and no port. Without a port, WeaponModel::update() throws no
    // case.
    if (entry.kind != WeaponKind::Grenade && entry.kind != WeaponKind::Melee) {
      weapon.muzzle_flash = Ref<Object>(build_muzzle_flash(engine, muzzle.transform(), MuzzleFlashLook::of(entry.kind)));
      Object& port = engine.create_object("Ejection", &model_object.transform());
      port.set_layer(kit_layers::FirstPerson);
      port.transform().set_local_position(gun_hold(entry.kind).ejection);
      model.leavings = GunLeavings::of(entry.kind);
    }
    weapon.muzzle = Ref<Object>(muzzle);
    weapon.model = Ref<WeaponModel>(model);
    // Registered after configure(), as the holder files a weapon under its number.
    holder.add_weapon(weapon);
    // Switched off once complete. Activating it later runs WeaponModel::on_enable(), which starts
    // the draw.
    o.set_active(false);
  }
  return holder;
}

Object& make_explosive_barrel(Engine& engine, const Vec3& position) {
  // The three materials are made on the first call and shared by all barrels.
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
  // The position is the middle of the barrel's foot: the collider is 1 high and centred at 0.5, so
  // it spans 0 to 1 above it.
  o.transform().set_position(position);
  auto& collider = o.add_component<BoxCollider>();
  collider.set_size({0.62f, 1.0f, 0.62f});
  collider.set_center({0, 0.5f, 0});
  o.add_component<ExplosiveBarrel>();

  // The pieces carry meshes only; the single box on the parent does the colliding for the whole
  // barrel.
  const auto piece = [&](const char* name, float y, const Vec3& scale, const MaterialRef& material) {
    Object& p = engine.create_object(name, &o.transform());
    p.set_layer(kit_layers::Environment);
    p.transform().set_local_position({0, y, 0});
    p.transform().set_local_scale(scale);
    auto& mesh = p.add_component<MeshRenderer>();
    mesh.mesh = MeshKind::Cylinder;
    mesh.set_shared_material(material);
  };
  // The body is 0.6 across, the stripe 0.605 and the bands 0.63, so each trim piece shows outside
  // the body instead of being buried in it.
  piece("Body", 0.5f, {0.6f, 0.5f, 0.6f}, paint);
  piece("BandLow", 0.25f, {0.63f, 0.025f, 0.63f}, band);
  piece("BandHigh", 0.75f, {0.63f, 0.025f, 0.63f}, band);
  piece("Stripe", 0.5f, {0.605f, 0.06f, 0.605f}, mark);
  return o;
}

}  // namespace ih
