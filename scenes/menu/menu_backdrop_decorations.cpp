#include "scenes/menu/menu_backdrop_decorations.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/ConstantTransform.h"
#include "game/effects/RandomEffect.h"
#include "game/effects/Rotate_z_axis.h"
#include "game/effects/StepRotation.h"
#include "game/effects/rotate.h"
#include "game/effects/rotate1.h"
#include "game/kit/environment_catalog.h"

namespace ih {

namespace {

struct Looks {
  MaterialRef metal = Material::make("deco_metal", {0.62f, 0.64f, 0.66f, 1});
  MaterialRef dark_metal = Material::make("deco_dark_metal", {0.22f, 0.23f, 0.25f, 1});
  MaterialRef flag_red = Material::make("deco_flag_red", {0.66f, 0.2f, 0.15f, 1});
  MaterialRef flag_olive = Material::make("deco_flag_olive", {0.36f, 0.42f, 0.24f, 1});
  MaterialRef lamp = [] {
    MaterialRef m = Material::make("deco_lamp", {1.0f, 0.9f, 0.6f, 1});
    m->emissive_color = {1.0f, 0.85f, 0.5f, 1};
    return m;
  }();
  MaterialRef halo = [] {
    MaterialRef m = Material::make("deco_lamp_halo", {1.0f, 0.8f, 0.45f, 0.35f});
    m->emissive_color = {0.9f, 0.7f, 0.35f, 1};
    m->blend = MaterialBlend::Additive;
    return m;
  }();
  MaterialRef cloud = [] {
    // Mostly lit from within, a pale sky blue with soft shading: the clouds drift behind the
    // menu's translucent chips and title, and a bright white would wash out their text.
    MaterialRef m = Material::make("deco_cloud", {0.1f, 0.1f, 0.11f, 1});
    m->emissive_color = {0.7f, 0.76f, 0.84f, 1};
    return m;
  }();
};

/// An empty object to hang parts on.
Object& node(Engine& engine, const char* name, Transform& parent, const Vec3& local, const Vec3& euler = {}) {
  Object& o = engine.create_object(name, &parent);
  o.transform().set_local_position(local);
  o.transform().set_local_euler_angles(euler);
  return o;
}

/// A drawn part: a primitive of `scale` in `look`, casting no shadow (decorations only).
Object& shape(Engine& engine, const char* name, Transform& parent, MeshKind mesh, const Vec3& local,
              const Vec3& scale, const MaterialRef& look, const Vec3& euler = {}) {
  Object& o = node(engine, name, parent, local, euler);
  o.transform().set_local_scale(scale);
  MeshRenderer& r = o.add_component<MeshRenderer>();
  r.mesh = mesh;
  r.set_shared_material(look);
  r.cast_shadows = false;
  return o;
}

/// The roofed block nearest the middle of the map: the compound's main building.
const MapPiece* main_building(const MapSpec& map) {
  const MapPiece* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (const MapPiece& piece : map.pieces) {
    const bool block = piece.kind == PieceKind::Box || piece.kind == PieceKind::Building;
    if (!block || piece.size.x < 6 || piece.size.z < 6) continue;
    const float d = glm::length(Vec2(piece.position.x, piece.position.z));
    if (d < best_distance) {
      best_distance = d;
      best = &piece;
    }
  }
  return best;
}

/// A radar mast: a dish that sweeps in eighth turns, a lamp that flickers, a wind gauge.
void radar(Engine& engine, Transform& parent, const Vec3& foot, const Looks& looks) {
  Object& mast = node(engine, "RadarMast", parent, foot);
  shape(engine, "Pole", mast.transform(), MeshKind::Cylinder, {0, 1.2f, 0}, {0.22f, 1.2f, 0.22f}, looks.metal);

  Object& head = node(engine, "RadarHead", mast.transform(), {0, 2.5f, 0});
  StepRotation& sweep = head.add_component<StepRotation>();
  sweep.segments = 8;
  sweep.delay = 1.1f;
  shape(engine, "Base", head.transform(), MeshKind::Cylinder, {0, 0.1f, 0}, {0.5f, 0.1f, 0.5f}, looks.dark_metal);
  // The dish leans back a little, looking at the sky ahead of it.
  shape(engine, "Dish", head.transform(), MeshKind::Sphere, {0, 0.9f, 0.15f}, {2.6f, 1.5f, 0.3f}, looks.metal,
        {-18, 0, 0});
  shape(engine, "Feed", head.transform(), MeshKind::Box, {0, 0.95f, 0.7f}, {0.08f, 0.08f, 1.0f}, looks.dark_metal,
        {-18, 0, 0});

  // A lamp on a bracket whose wiring is bad: it catches now and then.
  shape(engine, "LampBracket", mast.transform(), MeshKind::Box, {0.3f, 1.9f, 0}, {0.5f, 0.06f, 0.06f}, looks.dark_metal);
  Object& glow = node(engine, "LampGlow", mast.transform(), {0.55f, 1.8f, 0});
  shape(engine, "Bulb", glow.transform(), MeshKind::Sphere, {0, 0, 0}, Vec3(0.2f), looks.lamp);
  shape(engine, "Halo", glow.transform(), MeshKind::Sphere, {0, 0, 0}, Vec3(0.7f), looks.halo);
  mast.add_component<RandomEffect>().Obj = Ref<Object>(glow);

  // A wind gauge whirling on a short arm; its own z points up, the axis it spins about.
  Object& gauge = node(engine, "WindGauge", mast.transform(), {-0.45f, 2.1f, 0}, {-90, 0, 0});
  gauge.add_component<Rotate>();
  for (int arm = 0; arm < 2; ++arm) {
    Object& cross = node(engine, "Arm", gauge.transform(), {0, 0, 0}, {0, 0, 90.0f * static_cast<float>(arm)});
    shape(engine, "Bar", cross.transform(), MeshKind::Box, {0, 0, 0}, {0.7f, 0.04f, 0.04f}, looks.dark_metal);
    for (float end : {-0.35f, 0.35f}) {
      shape(engine, "Cup", cross.transform(), MeshKind::Box, {end, 0, 0}, Vec3(0.1f), looks.dark_metal);
    }
  }
}

/// A flag on a pole that turns slowly with the wind.
void flag(Engine& engine, Transform& parent, const Vec3& foot, const MaterialRef& cloth, const Looks& looks) {
  Object& pole = node(engine, "FlagPole", parent, foot);
  shape(engine, "Pole", pole.transform(), MeshKind::Cylinder, {0, 1.6f, 0}, {0.08f, 1.6f, 0.08f}, looks.metal);
  Object& vane = node(engine, "Flag", pole.transform(), {0, 2.75f, 0});
  rotate& turn = vane.add_component<rotate>();
  turn.rotate_along = "y";
  turn.speed = 0.3f;  // degrees a frame
  shape(engine, "Cloth", vane.transform(), MeshKind::Box, {0.8f, 0, 0}, {1.5f, 0.9f, 0.03f}, cloth);
}

/// A ventilation fan set into a wall whose outward side is `facing` (degrees about y), its
/// blades turning about the wall's normal (`Spin` is `rotate` or its quiet twin `rotate1`).
template <class Spin>
void fan(Engine& engine, Transform& parent, const Vec3& at, float facing, const char* axis, const Looks& looks) {
  Object& housing = node(engine, "Fan", parent, at, {0, facing, 0});
  shape(engine, "Housing", housing.transform(), MeshKind::Box, {0, 0, 0.05f}, {1.4f, 1.4f, 0.14f}, looks.dark_metal);
  Object& blades = node(engine, "Blades", housing.transform(), {0, 0, 0.16f});
  Spin& spin = blades.add_component<Spin>();
  spin.rotate_along = axis;
  spin.speed = 260;  // degrees a second
  for (int blade = 0; blade < 2; ++blade) {
    shape(engine, "Blade", blades.transform(), MeshKind::Box, {0, 0, 0}, {1.15f, 0.18f, 0.03f}, looks.metal,
          {0, 0, 90.0f * static_cast<float>(blade)});
  }
}

/// Clouds on a ring beyond the walls; the ring turns, so they drift past.
void clouds(Engine& engine, Transform& parent, const MapSpec& map, const Looks& looks) {
  Object& deck = node(engine, "CloudDeck", parent, {0, 0, 0});
  deck.add_component<ConstantTransform>().rotation = {0, 1.5f, 0};
  // Just beyond the walls: farther out the haze of the map's fog would swallow them.
  const float ring = std::max(map.size.x, map.size.y) * 0.65f;
  constexpr int k_clouds = 5;
  for (int c = 0; c < k_clouds; ++c) {
    const float a = glm::radians(72.0f * static_cast<float>(c) + 17.0f * static_cast<float>(c % 2));
    const float distance = ring * (0.9f + 0.12f * static_cast<float>(c % 3));
    // Low over the horizon, where the menu's camera looking down on the compound sees sky.
    const float height = 13.0f + 2.5f * static_cast<float>((c * 7) % 3);
    Object& cloud = node(engine, "Cloud", deck.transform(), {std::sin(a) * distance, height, std::cos(a) * distance},
                         {0, glm::degrees(a) + 90.0f, 0});
    const float size = 8.0f + 2.5f * static_cast<float>(c % 2);
    // A flat base and round heads on it, as fair-weather clouds grow.
    struct Puff {
      Vec3 at, scale;
    };
    const Puff puffs[] = {
        {{0, 0, 0}, {2.4f, 0.55f, 1.1f}},
        {{-0.5f, 0.3f, 0}, {1.1f, 0.85f, 0.9f}},
        {{0.45f, 0.4f, 0.05f}, {1.3f, 1.05f, 1.0f}},
    };
    for (const Puff& p : puffs) {
      shape(engine, "Puff", cloud.transform(), MeshKind::Sphere, p.at * size, p.scale * size, looks.cloud);
    }
  }
}

}  // namespace

void build_backdrop_decorations(Engine& engine, const MapSpec& map, Transform& parent) {
  CreationBatch batch(engine);
  const Looks looks;
  Object& root = engine.create_object("Decorations", &parent);
  Transform& t = root.transform();
  clouds(engine, t, map, looks);

  const MapPiece* building = main_building(map);
  if (!building) return;  // a map without one keeps only its sky
  const Vec3 middle = building->position;
  const Vec3 half = building->size * 0.5f;
  const float roof = building->top();
  const Quat turn = quat_from_euler({0, building->yaw, 0});
  const auto on_building = [&](const Vec3& local) { return middle + turn * local; };

  radar(engine, t, on_building({half.x * 0.55f, half.y, half.z * 0.55f}), looks);
  flag(engine, t, on_building({-half.x * 0.8f, half.y, half.z * 0.8f}), looks.flag_red, looks);
  flag(engine, t, on_building({-half.x * 0.8f, half.y, -half.z * 0.8f}), looks.flag_olive, looks);
  // Fans high on two walls, facing out of them.
  const float fan_height = roof - building->position.y - 1.4f;
  fan<rotate>(engine, t, on_building({-half.x - 0.02f, fan_height, half.z * 0.3f}), building->yaw - 90.0f, "z", looks);
  fan<rotate1>(engine, t, on_building({half.x * 0.3f, fan_height, -half.z - 0.02f}), building->yaw + 180.0f, "-z",
               looks);
}

}  // namespace ih
