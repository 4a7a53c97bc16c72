/*
 * Flies a streak along a straight path by advancing one distance, flown_, and deriving both ends
 * of the line from it. spawn() stores the path, start() sets the first stretch, and late_update()
 * advances it until place() destroys the object.
 */
#include "game/kit/effects/tracer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "game/kit/kit_layers.h"

namespace ih {

Tracer& Tracer::spawn(Engine& engine, const Vec3& from, const Vec3& to, float width, const Color& color) {
  static const MaterialRef material = [] {
    MaterialRef m = Material::make("Tracer");
    m->texture = "spark";
    m->emissive_color = {1.0f, 0.8f, 0.45f, 1};
    m->blend = MaterialBlend::Additive;
    return m;
  }();
  Object& o = engine.create_object("Tracer");
  o.set_layer(kit_layers::Projectile);
  auto& line = o.add_component<LineRenderer>();
  line.use_world_space = true;
  line.set_shared_material(material);
  line.start_width = width;
  line.end_width = width * 0.4f;
  line.start_color = color;
  line.end_color = {color.r, color.g * 0.8f, color.b * 0.6f, 0.0f};
  auto& tracer = o.add_component<Tracer>();
  tracer.from = from;
  tracer.to = to;
  return tracer;
}

void Tracer::start() {
  // The first stretch shows in the frame the shot leaves.
  flown_ = std::min(length, glm::length(to - from));
  place();
}

void Tracer::late_update() {
  flown_ += speed * game_object().engine().time().delta_time();
  place();
}

// The head stops at the path's end while the tail catches up. With a 10 m path and 3 m length,
// flown_ 11 gives head 10 and tail 8, and 13 ends the flight. A missing line or a path under 1 mm
// ends it at once.
void Tracer::place() {
  auto* line = get_component<LineRenderer>();
  const float path = glm::length(to - from);
  if (!line || path < 1e-3f || flown_ - length >= path) {
    done_ = true;
    game_object().engine().destroy(game_object());
    set_enabled(false);
    return;
  }
  const Vec3 dir = (to - from) / path;
  const float head = std::min(flown_, path);
  const float tail = std::clamp(flown_ - length, 0.0f, path);
  if (head - tail < 1e-3f) return;
  line->positions = {from + dir * head, from + dir * tail};
  line->texture_scale = {1.0f / (head - tail), 1.0f};
}

}  // namespace ih
