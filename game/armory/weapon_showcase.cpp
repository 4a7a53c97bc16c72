#include "game/armory/weapon_showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/ConstantTransform.h"
#include "game/kit/kit_layers.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/gun_models.h"

namespace ih {

namespace {

/// Far above any battlefield, so nothing of a map stands near the models.
constexpr Vec3 k_showcase_origin{0, 600, 0};
constexpr float k_turn_degrees_per_second = 14.0f;

/// Corners of a primitive's unit mesh (the cylinder and capsule are 2 high).
Vec3 half_extent(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cylinder:
    case MeshKind::Capsule: return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane: return {5.0f, 0.0f, 5.0f};
    default: return {0.5f, 0.5f, 0.5f};
  }
}

/// Bounds of every mesh under `root`, in `root`'s space.
void mesh_bounds(Transform& root, Vec3& lo, Vec3& hi) {
  lo = Vec3(1e9f);
  hi = Vec3(-1e9f);
  for (MeshRenderer* mesh : root.game_object().get_components_in_children<MeshRenderer>(true)) {
    const Vec3 h = half_extent(mesh->mesh);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
      const Vec3 p = root.inverse_transform_point(mesh->transform().transform_point(local));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  if (lo.x > hi.x) lo = hi = Vec3(0);
}

}  // namespace

void ShowcaseStage::late_update() {
  const RectTransform* area = stage.get();
  const Camera* cam = camera.get();
  if (!area || !cam) return;
  const Rect r = area->screen_rect();
  const Vec2 screen = cam->screen_size;
  if (r.height <= 0 || screen.y <= 0) return;
  const Vec2 middle = r.center();
  transform().set_position(cam->screen_to_world_point({middle.x, middle.y, distance}, screen));
  // The view's height at that distance, and the part of it the stage takes.
  // The world's size of the rectangle at that distance.
  const float metres_per_pixel = 2.0f * distance * std::tan(glm::radians(cam->field_of_view) * 0.5f) / screen.y;
  const float by_length = r.width * metres_per_pixel / std::max(model_length, 0.01f);
  const float by_height = r.height * metres_per_pixel / std::max(model_height, 0.01f);
  transform().set_local_scale(Vec3(std::min(fill_length * by_length, fill_height * by_height)));
}

Camera& build_showcase_camera(Engine& engine) {
  Object& o = engine.create_object("ShowcaseCamera");
  o.transform().set_position(k_showcase_origin + Vec3(0, 0.6f, -3.2f));
  o.transform().set_euler_angles({11, 0, 0});  // a little from above, so the top of a gun reads
  Camera& camera = o.add_component<Camera>();
  camera.field_of_view = 35;
  camera.near_clip_plane = 0.05f;
  camera.far_clip_plane = 50;
  camera.depth = 10;  // over the menu's backdrop camera
  camera.clear_flags = CameraClearFlags::SolidColor;
  camera.background_color = {0.075f, 0.09f, 0.115f, 1};
  camera.culling_mask = static_cast<int>(kit_layers::bit(kit_layers::Showcase));
  // The other cameras never see the showcase.
  for (Camera* other : engine.find_objects_of_type<Camera>(true)) {
    if (other != &camera) other->culling_mask &= ~static_cast<int>(kit_layers::bit(kit_layers::Showcase));
  }
  o.set_active(false);
  return camera;
}

Object& build_showcase_model(Engine& engine, const WeaponSpec& weapon, Camera& camera, RectTransform& stage) {
  Object& turntable = engine.create_object("Showcase_" + std::to_string(weapon.number));
  turntable.set_layer(kit_layers::Showcase);
  turntable.transform().set_position(k_showcase_origin);
  // Side on to begin with, muzzle to the right.
  turntable.transform().set_euler_angles({0, -90, 0});

  Object& model = engine.create_object("Model", &turntable.transform());
  model.set_layer(kit_layers::Showcase);
  build_weapon_model(engine, model.transform(), weapon.kind);
  // Studio light: the dark gun metal glows a little, so its parts read against the backdrop.
  for (MeshRenderer* mesh : model.get_components_in_children<MeshRenderer>(true)) {
    Material& look = mesh->material();
    look.emissive_color = Color{look.color.r * 0.5f + 0.03f, look.color.g * 0.5f + 0.03f, look.color.b * 0.5f + 0.04f, 1};
  }
  Vec3 lo, hi;
  mesh_bounds(model.transform(), lo, hi);
  // Centred on the turntable, so it turns about its own middle.
  model.transform().set_local_position(-(lo + hi) * 0.5f);

  ShowcaseStage& place = turntable.add_component<ShowcaseStage>();
  place.stage = Ref<RectTransform>(stage);
  place.camera = Ref<Camera>(camera);
  const Vec3 size = hi - lo;
  place.model_length = std::max(size.x, size.z);
  place.model_height = size.y;
  ConstantTransform& spin = turntable.add_component<ConstantTransform>();
  spin.rotation = {0, k_turn_degrees_per_second, 0};
  turntable.set_active(false);
  return turntable;
}

}  // namespace ih
