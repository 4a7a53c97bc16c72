/*
 * Blast damage and the blast's looks are separate here. kit::explode gathers every collider in
 * reach, boils them down to one entry per Damageable and one per loose rigid body, then shows the
 * effect, pushes the bodies and deals the damage, in that order. Explosion::spawn builds two
 * glowing balls that Explosion::update swells and fades before destroying their object. The smoke,
 * sparks, debris and scorch are handed off once at spawn and don't depend on that object
 * afterwards.
 */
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
#include "game/kit/effects/bullet_decals.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/effects/particle.h"

namespace ih {

namespace {

constexpr float k_flash_seconds = 0.12f;

/// A ball of fire: its own glow, added to what is behind it (fire is not lit by the sun).
MeshRenderer& ball(Engine& engine, Transform& parent, const char* name, Color glow) {
  Object& o = engine.create_object(name, &parent);
  o.set_layer(kit_layers::Projectile);
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = MeshKind::Sphere;
  mesh.cast_shadows = false;
  // A new material per ball gives update() one it can fade without touching another blast's; the
  // particle materials in aftermath() are shared instead.
  auto material = Material::make(name, {0, 0, 0, 1});
  material->emissive_color = glow;
  material->blend = MaterialBlend::Additive;
  mesh.set_material(material);
  return mesh;
}

MaterialRef strip(const char* name, const char* texture, MaterialBlend blend, Color glow = Color::black()) {
  MaterialRef m = Material::make(name);
  m->texture = texture;
  m->blend = blend;
  m->emissive_color = glow;
  return m;
}

/// What hangs on after the fire: smoke rolling up, dirt and debris thrown out, sparks, and
/// a burnt patch on the ground below.
void aftermath(Engine& engine, const Vec3& at, float radius) {
  // Built on the first blast and reused by later ones, so variation between particles has to go
  // through the Particle fields, not these materials.
  static const MaterialRef smoke = strip("BlastSmoke", "puff", MaterialBlend::Transparent);
  static const MaterialRef spark = strip("BlastSpark", "spark", MaterialBlend::Additive, {1.0f, 0.6f, 0.2f, 1});
  static const MaterialRef debris = Material::make("BlastDebris", {0.16f, 0.14f, 0.12f, 1});
  static const MaterialRef fire = strip("BlastFire", "puff", MaterialBlend::Additive);
  CosmeticRandom& r = CosmeticRandom::of(engine);
  // Read once, so one blast uses the same density throughout: 12 particles when crowded (3 + 3 + 4
  // + 2), otherwise 32 (7 + 7 + 12 + 6).
  const bool crowded = engine.service<ParticleCount>().crowded();
  // The fire: soft balls that swell, rise a little and cool from yellow to a dull red.
  for (int i = 0; i < (crowded ? 3 : 7); ++i) {
    // The offset already contains the radius, so the velocity taken from it below also grows with
    // the blast.
    const Vec3 offset = r.around(Vec3(0, 1, 0), 1.0f) * radius * r.range(0.0f, 0.35f);
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Puff, at + offset, fire);
    p.velocity = offset * 2.0f + Vec3(0, r.range(0.5f, 1.5f), 0);
    p.drag = 2.5f;
    p.lifetime = r.range(0.5f, 0.95f);
    p.start_size = radius * r.range(0.5f, 0.8f);
    p.end_size = radius * r.range(1.4f, 2.0f);
    p.start_color = {1.0f, r.range(0.6f, 0.8f), 0.3f, 1.0f};
    p.end_color = {0.6f, 0.12f, 0.03f, 0.0f};
  }
  const int puffs = crowded ? 3 : 7;
  for (int i = 0; i < puffs; ++i) {
    const Vec3 offset = r.around(Vec3(0, 1, 0), 0.9f) * radius * r.range(0.1f, 0.5f);
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Puff, at + offset, smoke);
    p.velocity = offset * 0.6f + Vec3(0, r.range(1.2f, 2.6f), 0);
    p.drag = 0.8f;
    // Negative, against the positive gravity of sparks and debris, so the smoke keeps lifting
    // while drag slows it.
    p.gravity = -0.2f;
    p.lifetime = r.range(2.6f, 4.0f);
    p.start_size = radius * r.range(0.5f, 0.8f);
    p.end_size = radius * r.range(1.6f, 2.4f);
    const float shade = r.range(0.14f, 0.3f);
    p.start_color = {shade, shade * 0.95f, shade * 0.9f, 0.85f};
    p.end_color = {shade + 0.25f, shade + 0.24f, shade + 0.22f, 0.0f};
  }
  for (int i = 0; i < (crowded ? 4 : 12); ++i) {
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Streak, at, spark);
    p.velocity = r.around(Vec3(0, 1, 0), 1.0f) * r.range(6.0f, 14.0f);
    p.gravity = 9.8f;
    p.drag = 1.0f;
    p.lifetime = r.range(0.4f, 0.9f);
    p.start_size = 0.05f;
    p.end_size = 0.02f;
    p.stretch = 0.03f;
    p.start_color = {1.0f, 0.85f, 0.5f, 1.0f};
    p.end_color = {1.0f, 0.35f, 0.1f, 0.0f};
  }
  // A fixed guess at the ground, one metre below the centre; the debris doesn't use the raycast
  // below.
  const float ground = at.y - 1.0f;
  for (int i = 0; i < (crowded ? 2 : 6); ++i) {
    Particle& p = Particle::spawn_piece(engine, static_cast<int>(MeshKind::Box), at,
                                        Vec3(r.range(0.08f, 0.22f), r.range(0.06f, 0.16f), r.range(0.08f, 0.2f)), debris);
    p.velocity = r.around(Vec3(0, 1, 0), 0.8f) * r.range(5.0f, 10.0f);
    p.gravity = 14.0f;
    p.spin = {r.range(-400.0f, 400.0f), r.range(-400.0f, 400.0f), r.range(-400.0f, 400.0f)};
    p.lifetime = r.range(1.8f, 2.6f);
    p.floor = ground;
  }
  // The burnt patch goes where the ground is, when it is near below the blast.
  RaycastHit hit;
  // Starting half a metre above the centre lets a blast lying on the ground still hit the surface.
  // Of the 3 metres, 2.5 are left below the centre, so a higher blast leaves no patch.
  if (engine.service<PhysicsWorld>().raycast(at + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 3.0f,
                                             kit_layers::k_sight_blockers)) {
    BulletDecals::of(engine).add_scorch(hit.point, hit.normal, radius * 0.7f);
  }
}

}  // namespace

Explosion& Explosion::spawn(Engine& engine, const Vec3& position, float radius) {
  CreationBatch batch(engine);
  Object& o = engine.create_object("Explosion");
  o.set_layer(kit_layers::Projectile);
  o.transform().set_position(position);
  ball(engine, o.transform(), "Fireball", Color{1.0f, 0.5f, 0.12f, 1});
  // update() recognises this child by the exact name "Flash" and animates any other child with a
  // mesh as the fireball, so the two strings must change together.
  ball(engine, o.transform(), "Flash", Color{1.0f, 0.92f, 0.7f, 1});
  auto& explosion = o.add_component<Explosion>();
  explosion.radius = radius;
  aftermath(engine, position, radius);
  return explosion;
}

// Progress t runs from 0 to 1 over lifetime. A lifetime of zero or less counts as finished at
// once, which avoids the division and removes the object on its first update.
void Explosion::update() {
  age_ += game_object().engine().time().delta_time();
  const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  for (Transform* child : transform().children()) {
    Object& part = child->game_object();
    auto* mesh = part.get_component<MeshRenderer>();
    if (!mesh) continue;
    if (part.name() == "Flash") {
      // Timed in seconds rather than by t, so a longer lifetime doesn't stretch the flash. With
      // radius 4 its scale goes from 2.4 to 8 in 0.12 seconds.
      const float f = std::clamp(age_ / k_flash_seconds, 0.0f, 1.0f);
      child->set_local_scale(Vec3(radius * (0.6f + 1.4f * f)));
      mesh->material().set_alpha(1.0f - f);
      mesh->set_enabled(f < 1.0f);
    } else {
      // The hot heart of the blast: swells fast and is gone while the fire round it burns.
      const float heart = std::clamp(t * 2.5f, 0.0f, 1.0f);
      // The heart is complete at t = 0.4, which is 0.36 seconds of the default 0.9; the object
      // then stays, with both balls hidden, until t reaches 1.
      child->set_local_scale(Vec3(radius * (0.3f + 0.7f * heart)));
      Material& m = mesh->material();
      m.emissive_color = lerp(Color{1.0f, 0.62f, 0.18f, 1}, Color{0.3f, 0.06f, 0.01f, 1}, heart);
      m.set_alpha(1.0f - heart);
      mesh->set_enabled(heart < 1.0f);
    }
  }
  if (t >= 1.0f) game_object().engine().destroy(game_object());
}

namespace kit {

// Falls in a straight line from full damage to a fifth. For damage 150 and radius 6, a distance of
// 3 gives 150 * (1 - 0.4) = 90, the edge gives 30 and anything past 6 gives 0. Rejecting a radius
// of zero or less first keeps the division valid.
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
    // The nearest point of the collider's bounding box, not of its exact shape. A centre inside
    // the box gives distance 0 and so full damage.
    const Vec3 point = glm::clamp(position, b.min(), b.max());
    const float distance = glm::length(point - position);
    // The set keeps a body with several colliders from being pushed once for each. This comes
    // before the Damageable check so that plain loose objects are shoved too.
    if (Rigidbody* body = collider->attached_rigidbody(); body && !body->is_kinematic()) bodies.insert(body);
    Damageable* d = damageable_of(&collider->game_object());
    if (!d) continue;
    // Only a strictly nearer collider replaces the entry: zones at 2, 1 and 1.5 metres leave one
    // target at 1 metre.
    auto it = std::find_if(targets.begin(), targets.end(), [d](const Target& t) { return t.damageable == d; });
    if (it == targets.end()) targets.push_back({d, distance, point});
    else if (distance < it->distance) *it = {d, distance, point};
  }

  if (options.effect) Explosion::spawn(engine, position, radius);

  // All pushes are done before any damage, because take_damage can run game code, including
  // another explode() from a barrel without a chain delay.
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
    // With zero damage the blast still shows and shoves, but hurts no one and returns 0.
    if (info.amount <= 0.0f) continue;
    // A blast can end another Damageable's life (a chain of barrels); each is still reached.
    t.damageable->take_damage(info);
    ++hurt;
  }
  return hurt;
}

}  // namespace kit
}  // namespace ih
