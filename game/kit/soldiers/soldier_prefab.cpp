#include "game/kit/soldiers/soldier_prefab.h"

#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "game/kit/damage.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_body.h"
#include "game/kit/soldiers/soldier_animator.h"

namespace ih {

namespace {

constexpr float k_capsule_radius = 0.35f;
constexpr float k_capsule_height = 1.4f;  // the head sits above it, so it can be hit on its own
constexpr Vec3 k_head_centre{0, 1.62f, 0};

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

  // The head zone stands on its own: the figure's head moves around it, the zone only drops
  // when the soldier crouches.
  Object& head = engine.create_object("Head", &root.transform());
  head.set_layer(layer);
  head.set_tag(root.tag());
  head.transform().set_local_position(k_head_centre);
  auto& head_collider = head.add_component<SphereCollider>();
  head_collider.set_radius(0.17f);

  // The visible body; it falls over at death while the root stays where it died.
  Object& model = engine.create_object("Model", &root.transform());
  model.set_layer(layer);
  model.set_tag(root.tag());
  const SoldierLook look = settings.is_companion ? SoldierLook::Companion
                           : settings.is_sniper  ? SoldierLook::Sniper
                                                 : SoldierLook::Enemy;
  SoldierBody body = build_soldier_body(engine, model, look, layer);
  static const MaterialRef blink = [] {
    MaterialRef m = Material::make("soldier_blink", {1, 1, 1, 0.45f});
    m->emissive_color = {0.9f, 0.9f, 0.9f, 1};
    m->blend = MaterialBlend::Transparent;
    return m;
  }();

  // Behind and above the shoulder, looking at the soldier: where the death replay ends.
  Object& cam_point = engine.create_object("PlayerDeathCamTargetPoint", &root.transform());
  cam_point.set_layer(layer);
  cam_point.set_tag(root.tag());
  cam_point.transform().set_local_position({0.9f, 2.1f, -2.8f});
  cam_point.transform().set_local_rotation(look_rotation(Vec3(0, 1.3f, 0) - Vec3(0.9f, 2.1f, -2.8f)));

  auto& soldier = root.add_component<Soldier>();
  soldier.IsCompanion = settings.is_companion;
  soldier.IsSniper = settings.is_sniper;
  soldier.HuntPlayer = settings.hunt_player;
  soldier.CanGetDamage = settings.can_get_damage;
  soldier.CanBlink = settings.can_blink;
  soldier.max_hit_points = soldier.hit_points = settings.hit_points;
  soldier.PlayerDeathCamTargetPoint = &cam_point;
  soldier.first_material = body.uniform;
  soldier.second_material = blink;
  // The uniform blinks; the gear, the face and the rifle stay as they are.
  for (Renderer* r : body.uniform_renderers) soldier.blink_renderers.emplace_back(r);
  soldier.model = &model;
  soldier.head = &head;
  soldier.standing_height = k_capsule_height;

  auto& zone = head.add_component<HitZone>();
  zone.owner = &soldier;
  zone.is_head = true;

  auto& ai = root.add_component<SoldierAI>();
  ai.IsAllowToAttack = settings.allow_to_attack;
  auto& attack = root.add_component<SoldierAttack>();
  attack.muzzle = body.muzzle;
  attack.muzzle_flash = body.muzzle_flash;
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
  root.add_component<SoldierAnimator>().body = body;
  return root;
}

}  // namespace ih
