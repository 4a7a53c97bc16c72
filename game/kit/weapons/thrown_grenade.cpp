/*
 * Moves a grenade by its own sweeps through the physics world instead of leaving it to the solver.
 * Once spawned, it advances in fixed steps: fly adds gravity, sweeps a sphere along the motion and
 * reflects the velocity at each contact until the grenade settles, while the fuse keeps burning.
 * Explode ends it, whether the fuse or a message calls it, and hands the blast values stored on
 * the component to the explosion code.
 */
#include "game/kit/weapons/thrown_grenade.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/weapons/explosion.h"

namespace ih {

namespace {

constexpr float k_rest_speed = 0.4f;  // slower than this on a floor, it stops rolling
constexpr float k_gap = 0.005f;       // kept between the grenade and a surface it touches

MaterialRef grenade_material() {
  static const MaterialRef material = Material::make("Grenade", Color{0.25f, 0.32f, 0.2f, 1});
  return material;
}

}  // namespace

void ThrownGrenade::bind(MessageTable& t) { t.on("Explode", &ThrownGrenade::Explode); }

ThrownGrenade& ThrownGrenade::spawn(Engine& engine, const Vec3& position, const Vec3& velocity) {
  CreationBatch batch(engine);
  Object& o = engine.create_object("ThrownGrenade");
  o.set_layer(kit_layers::Projectile);
  o.transform().set_position(position);
  auto& grenade = o.add_component<ThrownGrenade>();
  grenade.velocity = velocity;
  auto& collider = o.add_component<SphereCollider>();
  // The collider and the model take their size from `radius` here, once. Changing the field later
  // alters the sweep in fly but not these two.
  collider.set_radius(grenade.radius);
  // Kinematic: the grenade moves itself (exact bounces), and still shoves bodies it meets.
  auto& body = o.add_component<Rigidbody>();
  body.set_is_kinematic(true);
  body.set_use_gravity(false);
  body.set_mass(0.4f);

  // The model is a child, so its scale (0.16 for a radius of 0.08) does not touch the object that
  // carries the collider.
  Object& look = engine.create_object("Model", &o.transform());
  look.set_layer(kit_layers::Projectile);
  look.transform().set_local_scale(Vec3(grenade.radius * 2.0f));
  auto& mesh = look.add_component<MeshRenderer>();
  mesh.mesh = MeshKind::Sphere;
  mesh.set_shared_material(grenade_material());
  return grenade;
}

void ThrownGrenade::fixed_update() {
  if (exploded_) return;
  const float dt = game_object().engine().time().fixed_delta_time();
  if (!at_rest_) fly(dt);
  // The fuse burns at rest too; the blast comes on the first fixed step that reaches
  // `fuse_seconds`.
  burnt_ += dt;
  if (burnt_ >= fuse_seconds) Explode();
}

void ThrownGrenade::fly(float dt) {
  PhysicsWorld& physics = game_object().engine().service<PhysicsWorld>();
  velocity += physics.gravity() * dt;
  Vec3 position = transform().position();
  float time_left = dt;
  // A few sub-moves per step so a bounce in a corner does not lose the rest of the motion.
  for (int pass = 0; pass < 3 && time_left > 1e-6f; ++pass) {
    const Vec3 motion = velocity * time_left;
    const float length = glm::length(motion);
    if (length < 1e-6f) break;
    const Vec3 dir = motion / length;
    RaycastHit hit;
    // The sweep reaches one gap further than the motion, so a surface just past the end point is
    // noticed before the grenade touches it.
    if (!physics.sphere_cast(position, radius, dir, hit, length + k_gap, collision_mask)) {
      position += motion;
      break;
    }
    // Stops short of the contact by the gap. The clamp keeps a grenade already nearer than that
    // from being moved backwards.
    const float travelled = std::max(0.0f, hit.distance - k_gap);
    position += dir * travelled;
    // Keeps the share of the step not yet used: 0.05 m covered out of 0.2 m leaves three quarters
    // of the time for the next pass.
    time_left *= 1.0f - std::min(1.0f, travelled / length);
    const Vec3 n = hit.normal;
    const float into = glm::dot(velocity, n);
    // Only motion into the surface bounces; a grenade already leaving it keeps its velocity. With
    // the default values, (3, -5, 0) on a level floor splits into 3 along and -5 into it, and
    // leaves as (2.1, 2, 0).
    if (into < 0.0f) {
      const Vec3 normal_part = n * into;
      const Vec3 along = velocity - normal_part;
      velocity = along * (1.0f - friction) - normal_part * bounciness;
      ++bounces_;
    }
    // Rest needs a surface tilted less than about 45 degrees, so a slow grenade does not stick to
    // a wall. A straight drop at 0.9 m/s rebounds at 0.36, below the limit, and stops there for
    // good.
    if (n.y > 0.7f && glm::length(velocity) < k_rest_speed) {
      velocity = Vec3(0);
      at_rest_ = true;
      break;
    }
  }
  transform().set_position(position);
}

void ThrownGrenade::Explode() {
  if (exploded_) return;
  // Set before the blast, so an Explode message that arrives while the blast is being dealt
  // returns at the top and does not start a second one.
  exploded_ = true;
  kit::BlastOptions options;
  options.from_player = from_player;
  options.weapon_number = weapon_number;
  kit::explode(game_object().engine(), transform().position(), blast_radius, blast_damage, attacker, options);
  game_object().engine().destroy(game_object());
}

}  // namespace ih
