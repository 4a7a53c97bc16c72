#include "game/kit/effects/bullet_decals.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "game/kit/effects/cosmetic_random.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

const MaterialRef& hole_material() {
  static const MaterialRef m = [] {
    MaterialRef h = Material::make("BulletHole", {1, 1, 1, 1});
    h->texture = "bullet_hole";
    h->blend = MaterialBlend::Transparent;
    return h;
  }();
  return m;
}

const MaterialRef& scorch_material() {
  static const MaterialRef m = [] {
    MaterialRef h = Material::make("Scorch", {1, 1, 1, 1});
    h->texture = "scorch";
    h->blend = MaterialBlend::Transparent;
    return h;
  }();
  return m;
}

/// Marks sit a hair off their surface so they never flicker into it.
constexpr float k_lift = 0.006f;
/// The plane mesh is 10 units across; a hole is 7 cm.
constexpr float k_plane_size = 10.0f;
constexpr float k_hole_size = 0.07f;

}  // namespace

void BulletDecals::add(const Vec3& point, const Vec3& normal) {
  place(point, normal, hole_material(), k_hole_size * CosmeticRandom::of(engine_).range(0.8f, 1.2f));
}

void BulletDecals::add_scorch(const Vec3& point, const Vec3& normal, float radius) {
  // A little higher than a hole, so a hole in a burnt patch shows over it.
  place(point + normal * k_lift, normal, scorch_material(), radius * 2.0f);
}

void BulletDecals::place(const Vec3& point, const Vec3& normal, const MaterialRef& look, float size) {
  const Vec3 n = glm::length(normal) > 1e-5f ? glm::normalize(normal) : Vec3(0, 1, 0);
  Object* hole = nullptr;
  if (static_cast<int>(holes_.size()) < k_most) {
    Object& o = engine_.create_object("BulletHole");
    o.set_layer(kit_layers::Projectile);
    auto& mesh = o.add_component<MeshRenderer>();
    mesh.mesh = MeshKind::Plane;
    mesh.cast_shadows = false;
    // Its own copy: each mark fades on its own clock.
    mesh.set_material(std::make_shared<Material>(*look));
    o.add_component<BulletDecal>();
    holes_.emplace_back(&o);
    hole = &o;
  } else {
    // The oldest goes first; a hole whose object is gone is made again.
    for (size_t tries = 0; tries < holes_.size() && !hole; ++tries) {
      Ref<Object>& slot = holes_[next_];
      next_ = (next_ + 1) % holes_.size();
      hole = slot.get();
    }
    if (!hole) {
      holes_.clear();
      next_ = 0;
      place(point, normal, look, size);
      return;
    }
    if (auto* mesh = hole->get_component<MeshRenderer>()) mesh->material() = *look;
  }
  // The plane faces up (+Y); turned to the surface and spun so no two holes look alike.
  const Vec3 helper = std::abs(n.y) < 0.95f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Quat facing = look_rotation(glm::cross(helper, n), n);
  const float spin = CosmeticRandom::of(engine_).range(0.0f, 360.0f);
  hole->transform().set_position(point + n * k_lift);
  hole->transform().set_rotation(facing * quat_from_euler({0, spin, 0}));
  hole->transform().set_local_scale(Vec3(size / k_plane_size));
  hole->set_active(true);
  if (auto* decal = hole->get_component<BulletDecal>()) decal->restart();
}

int BulletDecals::count() const {
  return static_cast<int>(std::count_if(holes_.begin(), holes_.end(), [](const Ref<Object>& h) {
    return h && h->active_self();
  }));
}

void BulletDecal::restart() {
  age_ = 0.0f;
  if (auto* mesh = get_component<MeshRenderer>()) mesh->material().set_alpha(1.0f);
}

void BulletDecal::update() {
  age_ += game_object().engine().time().delta_time();
  const float fade = (age_ - BulletDecals::k_hold_seconds) / BulletDecals::k_fade_seconds;
  if (fade <= 0.0f) return;
  if (fade >= 1.0f) {
    game_object().set_active(false);
    return;
  }
  if (auto* mesh = get_component<MeshRenderer>()) mesh->material().set_alpha(1.0f - fade);
}

}  // namespace ih
