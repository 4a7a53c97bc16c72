#include "game/kit/soldiers/soldier_prefab.h"

#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/damage.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"

namespace ih {

namespace {

constexpr float k_capsule_radius = 0.35f;
constexpr float k_capsule_height = 1.4f;  // the head sits above it, so it can be hit on its own

struct Palette {
  Color uniform;
  Color gear;
};

Palette palette_for(const SoldierSettings& s) {
  if (s.is_companion) return {{0.22f, 0.36f, 0.66f, 1}, {0.14f, 0.2f, 0.36f, 1}};
  if (s.is_sniper) return {{0.33f, 0.4f, 0.22f, 1}, {0.22f, 0.26f, 0.15f, 1}};
  return {{0.56f, 0.24f, 0.18f, 1}, {0.3f, 0.16f, 0.12f, 1}};
}

Object& part(Engine& engine, const char* name, Object& parent, const Vec3& local, int layer) {
  Object& o = engine.create_object(name, &parent.transform());
  o.set_layer(layer);
  o.set_tag(parent.tag());
  o.transform().set_local_position(local);
  return o;
}

MeshRenderer& mesh(Object& o, MeshKind kind, const Vec3& scale, const MaterialRef& material) {
  o.transform().set_local_scale(scale);
  auto& r = o.add_component<MeshRenderer>();
  r.mesh = kind;
  r.set_shared_material(material);
  return r;
}

}  // namespace

Object& make_soldier(Engine& engine, const SoldierSettings& settings) {
  CreationBatch batch(engine);
  const int layer = settings.is_companion ? kit_layers::Companion : kit_layers::Enemy;
  std::string name = settings.name;
  if (name.empty()) name = settings.is_companion ? "Companion" : settings.is_sniper ? "Sniper" : "Soldier";

  Object& root = engine.create_object(name, settings.parent);
  root.set_tag("Flesh");
  root.set_layer(layer);
  root.transform().set_position(settings.position);
  root.transform().set_rotation(quat_from_euler({0, settings.yaw, 0}));

  auto& cc = root.add_component<CharacterController>();
  cc.set_radius(k_capsule_radius);
  cc.set_height(k_capsule_height);
  cc.set_center({0, k_capsule_height * 0.5f, 0});
  cc.step_offset = 0.35f;
  // Soldiers keep apart by steering, not by colliding: their heads ride above their capsules.
  cc.collision_mask = kit_layers::k_sight_blockers | kit_layers::bit(kit_layers::Player);

  const Palette colors = palette_for(settings);
  const MaterialRef uniform = Material::make(name + "_uniform", colors.uniform);
  const MaterialRef gear = Material::make(name + "_gear", colors.gear);
  const MaterialRef skin = Material::make("soldier_skin", {0.83f, 0.66f, 0.52f, 1});
  const MaterialRef metal = Material::make("soldier_gun", {0.16f, 0.16f, 0.17f, 1});
  const MaterialRef flash_material = Material::make("muzzle_flash", {1.0f, 0.85f, 0.4f, 1});
  flash_material->emissive_color = {1.0f, 0.75f, 0.3f, 1};
  flash_material->blend = MaterialBlend::Additive;
  const MaterialRef blink = Material::make(name + "_blink", {1, 1, 1, 0.45f});
  blink->emissive_color = {0.9f, 0.9f, 0.9f, 1};
  blink->blend = MaterialBlend::Transparent;

  // Visual model; it falls over at death while the root stays where it died.
  Object& model = part(engine, "Model", root, {0, 0, 0}, layer);
  Object& legs = part(engine, "Legs", model, {0, 0.45f, 0}, layer);
  MeshRenderer& legs_r = mesh(legs, MeshKind::Capsule, {0.42f, 0.45f, 0.32f}, uniform);
  Object& upper = part(engine, "UpperBody", model, {0, 0, 0}, layer);
  Object& torso = part(engine, "Torso", upper, {0, 1.12f, 0}, layer);
  MeshRenderer& torso_r = mesh(torso, MeshKind::Capsule, {0.52f, 0.3f, 0.32f}, uniform);

  Object& head = part(engine, "Head", upper, {0, 1.62f, 0}, layer);
  auto& head_collider = head.add_component<SphereCollider>();
  head_collider.set_radius(0.17f);
  Object& face = part(engine, "Face", head, {0, 0, 0}, layer);
  mesh(face, MeshKind::Sphere, Vec3(0.3f), skin);
  Object& helmet = part(engine, "Helmet", head, {0, 0.07f, -0.01f}, layer);
  mesh(helmet, MeshKind::Sphere, {0.35f, 0.2f, 0.37f}, gear);

  Object& arm_l = part(engine, "ArmL", upper, {-0.27f, 1.2f, 0.16f}, layer);
  arm_l.transform().set_local_rotation(quat_from_euler({70, 0, 0}));
  MeshRenderer& arm_l_r = mesh(arm_l, MeshKind::Capsule, {0.12f, 0.28f, 0.12f}, uniform);
  Object& arm_r = part(engine, "ArmR", upper, {0.27f, 1.2f, 0.16f}, layer);
  arm_r.transform().set_local_rotation(quat_from_euler({70, 0, 0}));
  MeshRenderer& arm_r_r = mesh(arm_r, MeshKind::Capsule, {0.12f, 0.28f, 0.12f}, uniform);

  const float gun_length = settings.is_sniper ? 1.1f : 0.75f;
  Object& gun = part(engine, "Gun", upper, {0.12f, 1.22f, 0.15f + gun_length * 0.5f}, layer);
  mesh(gun, MeshKind::Box, {0.07f, 0.1f, gun_length}, metal);
  Object& muzzle = part(engine, "Muzzle", upper, {0.12f, 1.22f, 0.17f + gun_length}, layer);
  Object& flash = part(engine, "MuzzleFlash", muzzle, {0, 0, 0.05f}, layer);
  MeshRenderer& flash_r = mesh(flash, MeshKind::Sphere, Vec3(0.2f), flash_material);
  flash_r.cast_shadows = false;

  Object& tracer_object = part(engine, "Tracer", root, {0, 0, 0}, layer);
  auto& tracer = tracer_object.add_component<LineRenderer>();
  tracer.use_world_space = true;
  tracer.set_width(0.025f);
  tracer.start_color = {1.0f, 0.9f, 0.6f, 0.9f};
  tracer.end_color = {1.0f, 0.9f, 0.6f, 0.2f};

  // Behind and above the shoulder, looking at the soldier: where the death replay ends.
  Object& cam_point = part(engine, "PlayerDeathCamTargetPoint", root, {0.9f, 2.1f, -2.8f}, layer);
  cam_point.transform().set_local_rotation(look_rotation(Vec3(0, 1.3f, 0) - Vec3(0.9f, 2.1f, -2.8f)));

  auto& soldier = root.add_component<Soldier>();
  soldier.IsCompanion = settings.is_companion;
  soldier.IsSniper = settings.is_sniper;
  soldier.HuntPlayer = settings.hunt_player;
  soldier.CanGetDamage = settings.can_get_damage;
  soldier.CanBlink = settings.can_blink;
  soldier.max_hit_points = soldier.hit_points = settings.hit_points;
  soldier.PlayerDeathCamTargetPoint = &cam_point;
  soldier.first_material = uniform;
  soldier.second_material = blink;
  // The uniform and the gear blink; the face and the rifle stay as they are.
  for (Renderer* r : {static_cast<Renderer*>(&legs_r), static_cast<Renderer*>(&torso_r),
                      static_cast<Renderer*>(&arm_l_r), static_cast<Renderer*>(&arm_r_r)}) {
    soldier.blink_renderers.emplace_back(r);
  }
  soldier.model = &model;
  soldier.head = &head;
  soldier.upper_body = &upper;
  soldier.legs = &legs;
  soldier.standing_height = k_capsule_height;

  auto& zone = head.add_component<HitZone>();
  zone.owner = &soldier;
  zone.is_head = true;

  auto& ai = root.add_component<SoldierAI>();
  ai.IsAllowToAttack = settings.allow_to_attack;
  auto& attack = root.add_component<SoldierAttack>();
  attack.muzzle = &muzzle;
  attack.muzzle_flash = &flash_r;
  attack.tracer = &tracer;
  const SoldierTuning tuning = settings.tuning ? *settings.tuning
                               : settings.is_sniper    ? kit_sniper_tuning()
                               : settings.is_companion ? kit_companion_tuning()
                                                       : SoldierTuning{};
  ai.sight = tuning.sight;
  ai.accuracy = tuning.accuracy;
  attack.rifle = tuning.rifle;
  if (settings.is_sniper) {
    // A sniper watches all round from its post and thinks a little slower.
    ai.view_half_angle = 180.0f;
    ai.think_interval = 0.3f;
  }

  auto& animator = root.add_component<Animator>();
  animator.controller = settings.is_sniper ? "sniper" : "soldier";
  return root;
}

}  // namespace ih
