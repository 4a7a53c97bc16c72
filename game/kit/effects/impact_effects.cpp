/*
 * Sorts the struck object into flesh, metal or ground, then spawns the matching mix of sparks,
 * puffs and drops. The overload taking an object does the sorting, calls the one taking a surface
 * for the particles, and adds a bullet hole itself, so calling the surface version directly leaves
 * no hole. Counts shrink when the engine's ParticleCount reports crowding, but something is still
 * spawned for each surface.
 */
#include "game/kit/effects/impact_effects.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/damage.h"
#include "game/kit/effects/bullet_decals.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/effects/particle.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

MaterialRef strip_material(const char* name, const char* texture, MaterialBlend blend) {
  MaterialRef m = Material::make(name);
  m->texture = texture;
  m->blend = blend;
  return m;
}

const MaterialRef& spark_material() {
  static const MaterialRef m = [] {
    MaterialRef s = strip_material("ImpactSpark", "spark", MaterialBlend::Additive);
    s->emissive_color = {1.0f, 0.7f, 0.3f, 1};
    return s;
  }();
  return m;
}

const MaterialRef& puff_material() {
  static const MaterialRef m = strip_material("ImpactPuff", "puff", MaterialBlend::Transparent);
  return m;
}

// Expects a unit normal. Spread 0.8 lets sparks leave at up to 72 degrees from it, so they stay on
// the outer side of the surface.
void sparks(Engine& engine, CosmeticRandom& r, const Vec3& point, const Vec3& normal, int count) {
  for (int i = 0; i < count; ++i) {
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Streak, point, spark_material());
    p.velocity = r.around(normal, 0.8f) * r.range(4.0f, 9.0f);
    p.gravity = 9.0f;
    p.drag = 2.0f;
    p.lifetime = r.range(0.12f, 0.3f);
    p.start_size = 0.018f;
    p.end_size = 0.008f;
    p.stretch = 0.025f;
    p.start_color = {1.0f, 0.88f, 0.55f, 1.0f};
    p.end_color = {1.0f, 0.45f, 0.15f, 0.0f};
  }
}

void puffs(Engine& engine, CosmeticRandom& r, const Vec3& point, const Vec3& normal, const Color& color, int count,
           float size, float lifetime) {
  for (int i = 0; i < count; ++i) {
    Particle& p = Particle::spawn_strip(engine, Particle::Shape::Puff, point + normal * 0.05f, puff_material());
    p.velocity = r.around(normal, 0.5f) * r.range(0.4f, 1.4f);
    p.gravity = -0.15f;
    p.drag = 2.5f;
    p.lifetime = lifetime * r.range(0.8f, 1.2f);
    p.start_size = size * r.range(0.7f, 1.0f);
    p.end_size = size * r.range(2.4f, 3.2f);
    p.start_color = color;
    p.end_color = {color.r, color.g, color.b, 0.0f};
  }
}

void blood(Engine& engine, CosmeticRandom& r, const Vec3& point, const Vec3& normal, bool crowded) {
  puffs(engine, r, point, normal, {0.55f, 0.05f, 0.04f, 0.85f}, crowded ? 1 : 2, 0.16f, 0.35f);
  // In a crowd the single puff above is all that shows; the drops are skipped.
  if (crowded) return;
  static const MaterialRef drop = [] {
    MaterialRef m = Material::make("BloodDrop", {0.45f, 0.03f, 0.03f, 1});
    return m;
  }();
  for (int i = 0; i < 4; ++i) {
    Particle& p = Particle::spawn_piece(engine, static_cast<int>(MeshKind::Sphere), point, Vec3(0.03f), drop);
    p.velocity = r.around(normal, 0.7f) * r.range(1.5f, 3.0f);
    p.gravity = 9.8f;
    p.lifetime = r.range(0.25f, 0.45f);
    p.end_size = 0.4f;
  }
}

}  // namespace

// Writes `dust` only for ground with a material to sample, so the caller must fill in a fallback
// colour first.
ImpactSurface impact_surface_of(Object* hit, Color& dust) {
  if (!hit) return ImpactSurface::Ground;
  // The second test catches a zone whose owner is gone: damageable_of gives null there, yet the
  // body must not be taken for ground and given a bullet hole.
  if (damageable_of(hit) || hit->get_component<HitZone>()) {
    // Barrels are Damageable too, but they ring like metal.
    const Object& root = hit->transform().root().game_object();
    // The tag is read from the top of the hierarchy, so a hit on a nested limb or head collider is
    // judged by its root object.
    if (root.compare_tag("Flesh") || root.compare_tag("Player")) return ImpactSurface::Flesh;
    return ImpactSurface::Metal;
  }
  // The dust takes the surface's colour, lightened as a cloud of it looks.
  const MeshRenderer* mesh = hit->get_component<MeshRenderer>();
  // A collider's object may carry no mesh of its own, with the visible part below it.
  if (!mesh) mesh = hit->get_component_in_children<MeshRenderer>();
  if (mesh && mesh->shared_material()) {
    const Color c = mesh->shared_material()->color;
    // 45 percent of the way to pale dust: a black wall gives about 0.38, 0.37, 0.34.
    dust = lerp(c, Color{0.85f, 0.82f, 0.76f, 1}, 0.45f);
  }
  return ImpactSurface::Ground;
}

void show_bullet_impact(Engine& engine, Object* hit, const Vec3& point, const Vec3& normal) {
  Color dust{0.72f, 0.66f, 0.55f, 1};
  const ImpactSurface surface = impact_surface_of(hit, dust);
  show_bullet_impact(engine, surface, point, normal, dust);
  // Holes stay on the fixed scenery, not on anything that moves or breaks.
  if (surface == ImpactSurface::Ground && hit && !hit->get_component_in_parent<Rigidbody>()) {
    BulletDecals::of(engine).add(point, normal);
  }
}

void show_bullet_impact(Engine& engine, ImpactSurface surface, const Vec3& point, const Vec3& normal,
                        const Color& dust) {
  CosmeticRandom& r = CosmeticRandom::of(engine);
  const bool crowded = engine.service<ParticleCount>().crowded();
  // The helpers push particles along this normal, so a zero one is replaced by straight up instead
  // of being normalized into NaNs.
  const Vec3 n = glm::length(normal) > 1e-5f ? glm::normalize(normal) : Vec3(0, 1, 0);
  switch (surface) {
    case ImpactSurface::Flesh:
      blood(engine, r, point, n, crowded);
      break;
    case ImpactSurface::Metal:
      sparks(engine, r, point, n, crowded ? 2 : 7);
      break;
    case ImpactSurface::Ground:
      sparks(engine, r, point, n, crowded ? 1 : 4);
      puffs(engine, r, point, n, {dust.r, dust.g, dust.b, 0.75f}, crowded ? 1 : 2, 0.14f, 0.7f);
      break;
  }
}

}  // namespace ih
