/*
 * Builds a map's object tree from its MapSpec and reports it in a BuiltMap. build() makes the
 * root, then the floor and pieces through one MapParts, which shares materials and counts
 * colliders, then the prop-grid spawners, sun, atmosphere, spawn markers and, if asked, barrels. A
 * CreationBatch spans all of it, so components have their fields before they wake. The lighting
 * goes to the root's MapAtmosphere, whose on_enable() calls apply_lighting() to overwrite the
 * engine's RenderSettings.
 */
#include "game/kit/map_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/effects/ArraySpawner.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_atmosphere.h"
#include "game/kit/map_parts.h"
#include "game/kit/map_props.h"
#include "game/kit/shaped_pieces.h"
#include "game/kit/weapons/weapon_prefab.h"

namespace ih {

namespace {

/// A ramp: a walking slab along the wedge's slope, and blocks under it down to the floor so
/// nothing walks or shoots through the gap beneath. It rises towards its local +Z.
void ramp(MapParts& b, const std::string& name, Transform& parent, const MapPiece& piece, const MaterialRef& material) {
  Object& o = b.engine().create_object(name, &parent);
  o.set_layer(kit_layers::Environment);
  o.transform().set_local_position(piece.position);
  o.transform().set_local_rotation(quat_from_euler({0, piece.yaw, 0}));

  const float w = piece.size.x, h = piece.size.y, l = piece.size.z;
  const float hyp = std::sqrt(h * h + l * l);
  // A ramp lower or shorter than the usual slab thickness gets a thinner slab.
  const float t = std::min(MapBuilder::k_ramp_slab, std::min(h, l));
  // Up-facing normal of the slope (local y/z plane); the slab lies just below the slope.
  const Vec3 normal{0, l / hyp, -h / hyp};
  const float pitch = -glm::degrees(std::atan2(h, l));
  // The pitch is negative to raise the +Z end, and the centre moves half a thickness against the
  // normal so the top face lies on the slope. With h 3 and l 4, hyp is 5, the pitch about -36.9
  // degrees and the centre (0, -0.16, 0.12).
  b.solid_box("Slope", o.transform(), -normal * (t * 0.5f), quat_from_euler({pitch, 0, 0}), {w, t, hyp}, material);

  // Supports: a block per metre of run, each topped just under the slab's underside.
  const int blocks = std::max(2, static_cast<int>(std::ceil(l)));
  const float run = l / static_cast<float>(blocks);
  const float underside_drop = t * hyp / l;  // vertical thickness of the slab
  for (int k = 0; k < blocks; ++k) {
    const float z0 = -l * 0.5f + run * static_cast<float>(k);
    // Height is taken at the block's low edge z0, so its flat top stays under the slab along the
    // whole run. For h 3, l 4 and t 0.4 the drop is 0.5 and the four blocks come out at -0.5,
    // 0.25, 1 and 1.75; the first is skipped.
    const float top = -h * 0.5f + (z0 + l * 0.5f) * h / l - underside_drop;
    const float height = top + h * 0.5f;
    if (height < 0.05f) continue;
    b.solid_box("Support_" + std::to_string(k), o.transform(), {0, -h * 0.5f + height * 0.5f, z0 + run * 0.5f},
              Quat(1, 0, 0, 0), {w, height, run}, material);
  }
}

Ref<Object> marker(Engine& engine, Transform& group, size_t index, const SpawnPoint& point) {
  Object& o = engine.create_object(std::to_string(index), &group);
  o.transform().set_local_position(point.position);
  o.transform().set_local_rotation(quat_from_euler({0, point.yaw, 0}));
  return o;
}

// Names and order follow the list: marker 2 stands at points[2], so an index into one serves for
// the other.
std::vector<Ref<Object>> markers(Engine& engine, Transform& points_root, const char* group_name,
                                 const std::vector<SpawnPoint>& points) {
  Object& group = engine.create_object(group_name, &points_root);
  std::vector<Ref<Object>> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.push_back(marker(engine, group.transform(), i, points[i]));
  return out;
}

}  // namespace

// These settings belong to the engine, not to a map, so the map applied last decides them. Fog is
// switched on whatever the map holds.
void MapBuilder::apply_lighting(Engine& engine, const MapLighting& lighting) {
  RenderSettings& rs = engine.service<RenderSettings>();
  rs.ambient_color = lighting.ambient_color;
  rs.fog = true;
  rs.fog_mode = FogMode::Linear;
  rs.fog_color = lighting.fog_color;
  rs.fog_start_distance = lighting.fog_start;
  rs.fog_end_distance = lighting.fog_end;
  rs.sky_color = lighting.sky_color;
  rs.sky_gradient = lighting.sky_gradient;
  rs.sky_horizon_color = lighting.sky_horizon_color;
  rs.sun_disc_size = lighting.sun_disc_size;
  rs.sun_disc_color = lighting.sun_disc_color;
  rs.sky_stars = lighting.stars;
}

BuiltMap MapBuilder::build(Engine& engine, const MapSpec& map, Transform* parent, bool with_barrels) {
  // Fields first, wake-up after: the colliders enter the world once, fully shaped.
  CreationBatch batch(engine);
  MapParts b(engine, map);
  BuiltMap out;
  out.number = map.number;
  out.id = map.id;
  out.snipers_allowed = map.snipers_allowed;

  Object& root = engine.create_object("Map_" + map.id, parent);
  out.root = root;
  Transform& geometry = engine.create_object("Geometry", &root.transform()).transform();

  // A 40 by 30 map gets a floor of 48 by 38. Centred at -0.5 and 1 thick, it has its top at height
  // 0. map.size.y is the extent along Z.
  const Vec3 floor_size{map.size.x + 2 * k_floor_margin, 1.0f, map.size.y + 2 * k_floor_margin};
  // Nothing lies below the floor for it to shadow.
  b.solid_box("Floor", geometry, {0, -0.5f, 0}, Quat(1, 0, 0, 0), floor_size,
              b.material(map.material(map.floor_material), map.floor_color))
      .get_component<MeshRenderer>()
      ->cast_shadows = false;

  for (size_t i = 0; i < map.pieces.size(); ++i) {
    const MapPiece& piece = map.pieces[i];
    const std::string name = std::string(piece_kind_name(piece.kind)) + "_" + std::to_string(i);
    if (is_shaped_piece(piece)) {
      build_shaped_piece(b, name, geometry, piece);
      continue;
    }
    // Walls and ramps run on in one shade; loose pieces each get a shade of their own.
    const bool plain = piece.kind == PieceKind::Wall || piece.kind == PieceKind::Ramp;
    // The shade depends on the position alone, so rebuilding a map gives the same colours; each
    // distinct shade becomes a material of its own.
    const MaterialRef material =
        b.material(map.material(piece.material), plain ? piece.color : MapParts::varied(piece.color, piece.position));
    if (piece.kind == PieceKind::Ramp) {
      ramp(b, name, geometry, piece, material);
    } else {
      b.solid_box(name, geometry, piece.position, quat_from_euler({0, piece.yaw, 0}), piece.size, material);
    }
  }

  // Each grid fills in when the map first runs, all at once, before anyone walks or looks.
  Transform& grids = engine.create_object("PropGrids", &root.transform()).transform();
  for (size_t i = 0; i < map.prop_grids.size(); ++i) {
    const PropGrid& grid = map.prop_grids[i];
    Object& o = engine.create_object("PropGrid_" + std::to_string(i), &grids);
    o.transform().set_position(grid.position);
    ArraySpawner& spawner = o.add_component<ArraySpawner>();
    spawner.templateObject = prop_template(grid, b.material(map.material(grid.material), grid.color));
    spawner.xCount = grid.counts.x;
    spawner.yCount = grid.counts.y;
    spawner.zCount = grid.counts.z;
    spawner.spacing = grid.spacing;
    spawner.centered = grid.centered;
    spawner.spawnAtOnce = true;
  }

  // The sun shines along its forward axis.
  Object& sun = engine.create_object("Sun", &root.transform());
  // An up vector parallel to the direction would leave the roll undefined, so a nearly vertical
  // sun, such as (0, -1, 0), takes k_forward instead. The 0.99 test expects a direction of unit
  // length.
  sun.transform().set_rotation(look_rotation(map.lighting.sun_direction,
                                             std::fabs(map.lighting.sun_direction.y) > 0.99f ? k_forward : k_up));
  Light& light = sun.add_component<Light>();
  light.color = map.lighting.sun_color;
  light.intensity = map.lighting.sun_intensity;
  light.shadows = map.lighting.shadows;
  out.sun = sun;
  // Set inside the batch, so on_enable() finds the lighting filled in.
  root.add_component<MapAtmosphere>().lighting = map.lighting;

  out.campaign_player = map.campaign_player;
  out.campaign_enemy = map.campaign_enemy;
  out.sniper = map.sniper;
  out.tdm_player = map.tdm_player;
  out.tdm_enemy = map.tdm_enemy;
  for (const MapPiece& barrel : map.barrels) {
    // The point keeps the barrel's x and z but takes its height from bottom(). This list has to be
    // full before the markers below are made from it.
    out.barrel_points.push_back({Vec3(barrel.position.x, barrel.bottom(), barrel.position.z), barrel.yaw});
  }

  Transform& points = engine.create_object("SpawnPoints", &root.transform()).transform();
  out.campaign_player_points = markers(engine, points, "CampaignPlayer", out.campaign_player);
  out.campaign_enemy_points = markers(engine, points, "CampaignEnemy", out.campaign_enemy);
  out.sniper_points = markers(engine, points, "Sniper", out.sniper);
  out.tdm_player_points = markers(engine, points, "TdmPlayer", out.tdm_player);
  out.tdm_enemy_points = markers(engine, points, "TdmEnemy", out.tdm_enemy);
  out.barrel_marker_points = markers(engine, points, "Barrels", out.barrel_points);

  // The barrel points and their markers exist either way; the flag decides whether barrels stand
  // on them and out.barrels is filled.
  if (with_barrels) {
    Transform& barrels = engine.create_object("Barrels", &root.transform()).transform();
    for (const SpawnPoint& point : out.barrel_points) {
      Object& barrel = make_explosive_barrel(engine, point.position);
      barrel.transform().set_parent(&barrels);
      barrel.transform().set_rotation(quat_from_euler({0, point.yaw, 0}));
      out.barrels.push_back(barrel);
    }
  }
  // Read once MapParts has made its last part. Barrels are not in the count, as they are made
  // without it.
  out.collider_count = b.colliders();
  return out;
}

}  // namespace ih
