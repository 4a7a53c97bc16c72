#include "game/kit/weapons/explosion.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/damage.h"

namespace ih {

namespace {

constexpr float k_flash_seconds = 0.12f;

MeshRenderer& ball(Engine& engine, Transform& parent, const char* name, Color color, Color glow) {
  Object& o = engine.create_object(name, &parent);
  o.set_layer(kit_layers::Projectile);
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = MeshKind::Sphere;
  mesh.cast_shadows = false;
  auto material = Material::make(name, color);
  material->emissive_color = glow;
  material->blend = MaterialBlend::Additive;
  mesh.set_material(material);
  return mesh;
}

}  // namespace

Explosion& Explosion::spawn(Engine& engine, const Vec3& position, float radius) {
  CreationBatch batch(engine);
  Object& o = engine.create_object("Explosion");
  o.set_layer(kit_layers::Projectile);
  o.transform().set_position(position);
  ball(engine, o.transform(), "Fireball", Color{1.0f, 0.55f, 0.15f, 1}, Color{1.0f, 0.45f, 0.1f, 1});
  ball(engine, o.transform(), "Flash", Color{1, 1, 0.9f, 1}, Color{1, 1, 0.85f, 1});
  auto& explosion = o.add_component<Explosion>();
  explosion.radius = radius;
  return explosion;
}

void Explosion::update() {
  age_ += game_object().engine().time().delta_time();
  const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  for (Transform* child : transform().children()) {
    Object& part = child->game_object();
    auto* mesh = part.get_component<MeshRenderer>();
    if (!mesh) continue;
    if (part.name() == "Flash") {
      const float f = std::clamp(age_ / k_flash_seconds, 0.0f, 1.0f);
      child->set_local_scale(Vec3(radius * (0.6f + 1.4f * f)));
      mesh->material().set_alpha(1.0f - f);
      mesh->set_enabled(f < 1.0f);
    } else {
      // Swells fast, then hangs and fades while cooling from yellow to a dull red.
      const float grow = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
      child->set_local_scale(Vec3(radius * (0.3f + 1.5f * grow)));
      Material& m = mesh->material();
      m.emissive_color = lerp(Color{1.0f, 0.7f, 0.2f, 1}, Color{0.35f, 0.08f, 0.02f, 1}, t);
      m.set_alpha(1.0f - t);
    }
  }
  if (t >= 1.0f) game_object().engine().destroy(game_object());
}

namespace kit {

float blast_damage_at(float damage, float radius, float distance) {
  if (radius <= 0.0f || distance > radius) return 0.0f;
  return damage * (1.0f - 0.8f * std::max(distance, 0.0f) / radius);
}

int explode(Engine& engine, const Vec3& position, float radius, float damage, Ref<Object> attacker,
            const BlastOptions& options) {
  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  const std::vector<Collider*> found = physics.overlap_sphere(position, radius, options.layer_mask);

  // A soldier has several zones; he is hurt once, by the zone nearest the blast.
  struct Target {
    Damageable* damageable;
    float distance;
    Vec3 point;
  };
  std::vector<Target> targets;
  std::unordered_set<Rigidbody*> bodies;
  for (Collider* collider : found) {
    const Bounds b = collider->bounds();
    const Vec3 point = glm::clamp(position, b.min(), b.max());
    const float distance = glm::length(point - position);
    if (Rigidbody* body = collider->attached_rigidbody(); body && !body->is_kinematic()) bodies.insert(body);
    Damageable* d = damageable_of(&collider->game_object());
    if (!d) continue;
    auto it = std::find_if(targets.begin(), targets.end(), [d](const Target& t) { return t.damageable == d; });
    if (it == targets.end()) targets.push_back({d, distance, point});
    else if (distance < it->distance) *it = {d, distance, point};
  }

  if (options.effect) Explosion::spawn(engine, position, radius);

  for (Rigidbody* body : bodies) {
    body->add_explosion_force(options.force, position, radius, 1.0f, ForceMode::Impulse);
  }

  int hurt = 0;
  for (const Target& t : targets) {
    DamageInfo info;
    info.amount = blast_damage_at(damage, radius, t.distance);
    info.attacker = attacker;
    info.origin = position;
    info.point = t.point;
    info.from_player = options.from_player;
    info.from_companion = options.from_companion;
    info.explosion = true;
    info.weapon_number = options.weapon_number;
    if (info.amount <= 0.0f) continue;
    // A blast can end another Damageable's life (a chain of barrels); each is still reached.
    t.damageable->take_damage(info);
    ++hurt;
  }
  return hurt;
}

}  // namespace kit
}  // namespace ih
