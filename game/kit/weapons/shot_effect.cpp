/*
 * Builds short-lived sparks and tracers and animates them until they remove themselves. The spawn
 * functions create an object with a mesh or a line, attach the component and set its lifetime.
 * After that, start records the initial scale and alpha, and update derives the current values
 * from those and the age, so no error builds up from frame to frame.
 */
#include "game/kit/weapons/shot_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

// Built on the first call and shared by every spark from then on, so a change made to it would
// show on all of them at once.
MaterialRef spark_material() {
  static const MaterialRef material = [] {
    MaterialRef m = Material::make("ShotSpark", Color{1.0f, 0.8f, 0.35f, 1});
    m->emissive_color = Color{1.0f, 0.65f, 0.2f, 1};
    m->blend = MaterialBlend::Additive;
    return m;
  }();
  return material;
}

MaterialRef tracer_material() {
  static const MaterialRef material = [] {
    MaterialRef m = Material::make("ShotTracer", Color{1.0f, 0.92f, 0.6f, 0.8f});
    m->emissive_color = Color{1.0f, 0.85f, 0.5f, 1};
    m->blend = MaterialBlend::Additive;
    return m;
  }();
  return material;
}

}  // namespace

ShotEffect& ShotEffect::spawn_impact(Engine& engine, const Vec3& point, const Vec3& normal) {
  Object& o = engine.create_object("Impact");
  o.set_layer(kit_layers::Projectile);
  // Lifted 2 cm along the normal, so the small sphere is not centred in the surface it marks.
  o.transform().set_position(point + normal * 0.02f);
  o.transform().set_local_scale(Vec3(0.09f));
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = MeshKind::Sphere;
  mesh.cast_shadows = false;
  mesh.set_shared_material(spark_material());
  auto& effect = o.add_component<ShotEffect>();
  effect.lifetime = 0.18f;
  effect.end_scale = 0.3f;
  return effect;
}

ShotEffect& ShotEffect::spawn_tracer(Engine& engine, const Vec3& from, const Vec3& to) {
  Object& o = engine.create_object("Tracer");
  o.set_layer(kit_layers::Projectile);
  auto& line = o.add_component<LineRenderer>();
  line.use_world_space = true;
  line.positions = {from, to};
  line.start_width = 0.015f;
  line.end_width = 0.006f;
  line.start_color = Color{1.0f, 0.95f, 0.7f, 0.9f};
  line.end_color = Color{1.0f, 0.8f, 0.4f, 0.3f};
  line.set_shared_material(tracer_material());
  auto& effect = o.add_component<ShotEffect>();
  effect.lifetime = 0.06f;
  return effect;
}

void ShotEffect::start() {
  start_scale_ = transform().local_scale();
  if (auto* line = get_component<LineRenderer>()) start_alpha_ = line->start_color.a;
}

void ShotEffect::update() {
  age_ += game_object().engine().time().delta_time();
  // A lifetime of zero or less counts as finished, which avoids the division and removes the
  // object on its first update.
  const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  // Halfway through, a spark with an end scale of 0.3 has the factor 1 - 0.7 * 0.5 = 0.65, so its
  // scale of 0.09 is down to 0.0585.
  if (end_scale != 1.0f) transform().set_local_scale(start_scale_ * (1.0f + (end_scale - 1.0f) * t));
  if (auto* line = get_component<LineRenderer>()) line->start_color.a = start_alpha_ * (1.0f - t);
  if (t >= 1.0f) game_object().engine().destroy(game_object());
}

}  // namespace ih
