/*
 * Builds the strike aircraft and its missiles from primitive meshes and wraps each builder in a
 * Prefab, so air_strike_movement and the consumables controller can instantiate them like any
 * template. The aircraft's prefab carries the missile's and hands it to every aircraft it makes.
 * The builders only assemble: an aircraft's destination and a missile's target must be set by
 * whoever instantiates them. Materials come from one shared palette.
 */
#include "game/items/strike_prefabs.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/MissileMovement.h"
#include "game/audio/sound_bank.h"
#include "game/items/air_strike_movement.h"
#include "game/items/flyby_sound.h"
#include "game/kit/mesh_part.h"
#include "game/items/missile_trail.h"

namespace ih {

namespace {

MaterialRef paint(const char* name, Color color, Color emissive = Color::black(),
                  MaterialBlend blend = MaterialBlend::Opaque) {
  return glowing_material(name, color, emissive, blend);
}

// The flames are additive: they brighten what lies behind them instead of covering it. The smoke
// has alpha 0.6 and so needs the transparent blend.
struct StrikePalette {
  MaterialRef hull = paint("strike_hull", {0.44f, 0.48f, 0.47f, 1});
  MaterialRef hull_dark = paint("strike_hull_dark", {0.27f, 0.3f, 0.31f, 1});
  MaterialRef metal = paint("strike_metal", {0.16f, 0.16f, 0.17f, 1});
  MaterialRef canopy = paint("strike_canopy", {0.12f, 0.2f, 0.3f, 1}, {0.05f, 0.09f, 0.14f, 1});
  MaterialRef glow = paint("strike_engine_glow", {1.0f, 0.62f, 0.25f, 1}, {1.0f, 0.5f, 0.15f, 1},
                           MaterialBlend::Additive);
  MaterialRef flame = paint("strike_flame", {1.0f, 0.45f, 0.15f, 0.55f}, {0.9f, 0.35f, 0.1f, 1},
                            MaterialBlend::Additive);
  MaterialRef red_light = paint("strike_light_red", {1, 0.15f, 0.1f, 1}, {1, 0.1f, 0.05f, 1});
  MaterialRef green_light = paint("strike_light_green", {0.1f, 1, 0.3f, 1}, {0.05f, 1, 0.2f, 1});
  MaterialRef missile_body = paint("missile_body", {0.86f, 0.87f, 0.85f, 1});
  MaterialRef missile_nose = paint("missile_nose", {0.55f, 0.12f, 0.1f, 1});
  MaterialRef smoke = paint("missile_smoke", {0.85f, 0.84f, 0.8f, 0.6f}, Color::black(),
                            MaterialBlend::Transparent);
};

// Made on the first call, not at program start, and then kept, so a volley of missiles does not
// build the palette again.
const StrikePalette& palette() {
  static const StrikePalette p;
  return p;
}

/// A primitive part under `parent`: local position, Euler angles and the mesh's scale.
Object& part(Engine& engine, const char* name, Object& parent, MeshKind kind, const Vec3& local,
             const Vec3& euler, const Vec3& scale, const MaterialRef& material) {
  return add_mesh_part(engine, parent.transform(), name, kind, local, quat_from_euler(euler), scale, material)
      .game_object();
}

/// Capsules and cylinders stand along Y; pitched by 90 they lie along the flight (+Z).
constexpr Vec3 k_along_z{90, 0, 0};

// Meshes only, with no movement or trail. size multiplies offsets and scales alike, so the
// proportions hold: at 1.1 the nose sits at 1.1 and the fins at -0.935 along Z.
void build_missile_model(Engine& engine, Object& parent, float size, bool with_flame) {
  const StrikePalette& c = palette();
  part(engine, "MissileCase", parent, MeshKind::Cylinder, {0, 0, 0}, k_along_z,
       Vec3(0.32f, 1.0f, 0.32f) * size, c.missile_body);
  part(engine, "Nose", parent, MeshKind::Sphere, Vec3(0, 0, 1.0f) * size, {0, 0, 0},
       Vec3(0.32f, 0.32f, 0.7f) * size, c.missile_nose);
  part(engine, "FinsFlat", parent, MeshKind::Box, Vec3(0, 0, -0.85f) * size, {0, 0, 0},
       Vec3(0.95f, 0.04f, 0.35f) * size, c.hull_dark);
  part(engine, "FinsUp", parent, MeshKind::Box, Vec3(0, 0, -0.85f) * size, {0, 0, 0},
       Vec3(0.04f, 0.95f, 0.35f) * size, c.hull_dark);
  if (with_flame) {
    Object& flame = part(engine, "Exhaust", parent, MeshKind::Sphere, Vec3(0, 0, -1.25f) * size,
                         {0, 0, 0}, Vec3(0.3f, 0.3f, 0.8f) * size, c.glow);
    flame.get_component<MeshRenderer>()->cast_shadows = false;
  }
}

// The root carries the pose and the behaviour, the Body child the look. MyDestObj is still empty
// on return, and MissileMovement stands still until air_strike_movement sets it.
Object& build_missile(Engine& engine, const Vec3& position, const Quat& rotation) {
  Object& root = engine.create_object("StrikeMissile");
  root.transform().set_position(position);
  root.transform().set_rotation(rotation);
  Object& body = engine.create_object("Body", &root.transform());
  build_missile_model(engine, body, 1.0f, true);

  auto& trail = root.add_component<LineRenderer>();
  // MissileTrail writes world positions; read as local ones, the laid smoke would move along with
  // the missile.
  trail.use_world_space = true;
  trail.start_width = 0.3f;  // tight at the nozzle, spreading as the smoke ages
  trail.end_width = 1.1f;
  trail.start_color = {1.0f, 0.86f, 0.62f, 0.9f};
  trail.end_color = {0.75f, 0.75f, 0.73f, 0.0f};
  trail.set_shared_material(palette().smoke);
  // Must share the object with the LineRenderer, which MissileTrail finds through get_component;
  // without it no trail is drawn.
  root.add_component<MissileTrail>();
  root.add_component<MissileMovement>();
  return root;
}

Object& build_aircraft(Engine& engine, const Prefab& missile, const Vec3& position,
                       const Quat& rotation) {
  const StrikePalette& c = palette();
  Object& root = engine.create_object("StrikeJet");
  // DistroyIt() counts objects with this tag to tell whether the last aircraft is leaving;
  // untagged, each one would restore the view distance while others still fly.
  root.set_tag("Heli");
  root.transform().set_position(position);
  root.transform().set_rotation(rotation);

  Object& model = engine.create_object("Model", &root.transform());
  // Fuselage about 15 long, nose at +Z.
  part(engine, "Fuselage", model, MeshKind::Capsule, {0, 0, 0}, k_along_z, {1.5f, 7.5f, 1.4f}, c.hull);
  part(engine, "Spine", model, MeshKind::Box, {0, 0.55f, -2.2f}, {0, 0, 0}, {0.8f, 0.5f, 6.5f},
       c.hull_dark);
  part(engine, "Canopy", model, MeshKind::Sphere, {0, 0.7f, 3.6f}, {0, 0, 0}, {0.85f, 0.7f, 2.6f},
       c.canopy);
  // side mirrors both the X offset and the turn, so one set of numbers makes the left (-1) and
  // right (1) halves.
  for (const float side : {-1.0f, 1.0f}) {
    // Wings swept back: turning about Y takes the tip towards -Z on either side.
    part(engine, side < 0 ? "WingL" : "WingR", model, MeshKind::Box, {side * 3.7f, -0.15f, -0.6f},
         {0, side * 24.0f, 0}, {6.4f, 0.22f, 2.9f}, c.hull);
    part(engine, side < 0 ? "TailplaneL" : "TailplaneR", model, MeshKind::Box,
         {side * 2.0f, 0.05f, -6.0f}, {0, side * 28.0f, 0}, {2.9f, 0.16f, 1.5f}, c.hull);
    part(engine, side < 0 ? "IntakeL" : "IntakeR", model, MeshKind::Box, {side * 0.95f, -0.2f, 1.2f},
         {0, 0, 0}, {0.55f, 0.75f, 2.8f}, c.hull_dark);
    // Red on the left and green on the right, as on real aircraft.
    Object& light = part(engine, side < 0 ? "LightL" : "LightR", model, MeshKind::Sphere,
                         {side * 6.5f, -0.1f, -2.4f}, {0, 0, 0}, Vec3(0.3f),
                         side < 0 ? c.red_light : c.green_light);
    light.get_component<MeshRenderer>()->cast_shadows = false;
    // A missile hangs under each wing (for the look; the strike's missiles are made apart).
    Object& pylon = engine.create_object(side < 0 ? "PylonL" : "PylonR", &model.transform());
    pylon.transform().set_local_position({side * 3.2f, -0.65f, -0.2f});
    // The model adds no MissileMovement, so this pair stays under the wings while the strike
    // fires.
    build_missile_model(engine, pylon, 1.1f, false);
  }
  // The fin leans back: pitching by a negative angle tips its top towards -Z.
  part(engine, "Fin", model, MeshKind::Box, {0, 1.75f, -5.6f}, {-28, 0, 0}, {0.2f, 2.8f, 2.3f}, c.hull);
  part(engine, "Nozzle", model, MeshKind::Cylinder, {0, 0, -7.6f}, k_along_z, {1.05f, 0.55f, 1.05f},
       c.metal);
  Object& glow = part(engine, "EngineGlow", model, MeshKind::Sphere, {0, 0, -8.2f}, {0, 0, 0},
                      {0.95f, 0.95f, 1.3f}, c.glow);
  glow.get_component<MeshRenderer>()->cast_shadows = false;
  Object& flame = part(engine, "Afterburner", model, MeshKind::Sphere, {0, 0, -9.6f}, {0, 0, 0},
                       {0.6f, 0.6f, 3.2f}, c.flame);
  flame.get_component<MeshRenderer>()->cast_shadows = false;

  // Hung on the root, so its world pose follows the flight: missiles leave 1.4 below and 1 ahead
  // of the aircraft's origin, facing its way.
  Object& spawn = engine.create_object("MissileSpawnPos", &root.transform());
  spawn.transform().set_local_position({0, -1.4f, 1.0f});

  // MyDestPos is left for the creator to fill before start() runs; without it the aircraft stays
  // grounded and leaves after 8 s.
  auto& strike = root.add_component<air_strike_movement>();
  strike.MissileToThrow = missile;
  strike.MissileSpawnPos = spawn;
  auto& roar = root.add_component<AudioSource>();
  // FlybySound decides when the roar begins and gives the source its clip only then.
  roar.play_on_awake = false;
  root.add_component<FlybySound>().clip = SoundBank::of(engine).clip("jet_flyby");
  return root;
}

}  // namespace

Prefab make_missile_prefab() {
  return Prefab([](Engine& engine, const Vec3& position, const Quat& rotation) -> Object& {
    return build_missile(engine, position, rotation);
  });
}

Prefab make_strike_aircraft_prefab(Prefab missile) {
  // The missile template is moved into the closure and copied into each aircraft, so the caller's
  // own need not outlive this call.
  return Prefab([missile = std::move(missile)](Engine& engine, const Vec3& position,
                                               const Quat& rotation) -> Object& {
    return build_aircraft(engine, missile, position, rotation);
  });
}

Prefab make_strike_aircraft_prefab() { return make_strike_aircraft_prefab(make_missile_prefab()); }

}  // namespace ih
