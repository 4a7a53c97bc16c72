/*
 * Spawns short-lived effect specks and runs them until they expire. A spawn function builds the
 * object with its renderer and hands back the Particle, whose public fields the caller may then
 * set; start() records the base scale, joins the count in ParticleCount and draws once. After that
 * late_update() ages, moves and redraws it, or destroys it once its lifetime is up.
 */
#include "game/kit/effects/particle.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/view_point.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

Object& particle_object(Engine& engine, const Vec3& position) {
  Object& o = engine.create_object("Particle");
  o.set_layer(kit_layers::Projectile);
  o.transform().set_position(position);
  return o;
}

}  // namespace

Particle& Particle::spawn_strip(Engine& engine, Shape shape, const Vec3& position, const MaterialRef& material) {
  Object& o = particle_object(engine, position);
  auto& line = o.add_component<LineRenderer>();
  line.use_world_space = true;
  line.set_shared_material(material);
  auto& p = o.add_component<Particle>();
  p.shape = shape;
  return p;
}

Particle& Particle::spawn_piece(Engine& engine, int kind, const Vec3& position, const Vec3& scale,
                                const MaterialRef& material) {
  Object& o = particle_object(engine, position);
  o.transform().set_local_scale(scale);
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = static_cast<MeshKind>(kind);
  mesh.cast_shadows = false;
  mesh.set_shared_material(material);
  auto& p = o.add_component<Particle>();
  p.shape = Shape::Piece;
  return p;
}

// The base scale is taken before the first draw(), which overwrites a piece's local scale; later
// draws multiply this saved value, so sizes do not compound.
void Particle::start() {
  base_scale_ = transform().local_scale();
  ++game_object().engine().service<ParticleCount>().alive;
  counted_ = true;
  draw();  // placed before its first frame is drawn
}

// Only a particle that start() counted is subtracted, so one destroyed earlier leaves the total
// right.
void Particle::on_destroy() {
  if (counted_) --game_object().engine().service<ParticleCount>().alive;
  counted_ = false;
}

void Particle::late_update() {
  Engine& engine = game_object().engine();
  const float dt = engine.time().delta_time();
  age_ += dt;
  if (lifetime <= 0.0f || age_ >= lifetime) {
    engine.destroy(game_object());
    set_enabled(false);
    return;
  }
  velocity.y -= gravity * dt;
  // The clamp keeps strong drag from reversing the motion: drag 20 over 0.1 s would give a factor
  // of -1, and stops it at 0 instead.
  velocity *= std::max(0.0f, 1.0f - drag * dt);
  Vec3 position = transform().position() + velocity * dt;
  if (position.y < floor) {
    // Lands and lies still.
    position.y = floor;
    velocity = Vec3(0);
    spin = Vec3(0);
  }
  transform().set_position(position);
  if (shape == Shape::Piece && spin != Vec3(0)) {
    transform().set_local_rotation(transform().local_rotation() * quat_from_euler(spin * dt));
  }
  draw();
}

void Particle::draw() {
  const float t = lifetime > 0.0f ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  const float size = start_size + (end_size - start_size) * t;
  if (shape == Shape::Piece) {
    transform().set_local_scale(base_scale_ * size);
    return;
  }
  auto* line = get_component<LineRenderer>();
  if (!line) return;
  const Vec3 position = transform().position();
  line->start_color = line->end_color = lerp(start_color, end_color, t);
  if (shape == Shape::Puff) {
    // A square facing the camera: a strip as long as it is wide, across the view.
    const Vec3 across = ViewPoint::of(game_object().engine()).right() * (size * 0.5f);
    line->positions = {position - across, position + across};
    line->set_width(size);
    line->texture_scale = {1.0f / std::max(size, 1e-4f), 1.0f};
  } else {
    // A streak trailing behind its motion, brightest at its head.
    const float speed = glm::length(velocity);
    // A streak with almost no speed has no direction to normalise, so it takes straight up and its
    // tail hangs below. At 50 m/s with a stretch of 0.02 it is 1 m long, but it is kept to at
    // least twice its width.
    const Vec3 back = speed > 1e-4f ? velocity / speed : Vec3(0, 1, 0);
    const float length = std::max(speed * stretch, size * 2.0f);
    line->positions = {position, position - back * length};
    line->set_width(size);
    line->end_color.a = 0.0f;
    line->texture_scale = {1.0f / length, 1.0f};
  }
}

}  // namespace ih
