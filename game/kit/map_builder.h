#pragma once
// MapBuilder: turns a map of the environment catalogue into the world: the floor, walls,
// ramps, cover and props as static box colliders on the Environment layer, each drawn in its
// material (colour, texture, glow), buildings with their windows and doors and the shaped
// props (fences, lamps, trees, drums) inside their boxes; the grids of repeated props, which
// their spawners fill in on the first frame; the sun, the sky and the fog; explosive
// barrels; and the spawn points, both as lists and as marker objects the mission can hand
// around.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/kit/environment_catalog.h"

namespace ih {

class Engine;
class Object;
class Transform;

/// A map standing in the world, and where things appear on it.
struct BuiltMap {
  Ref<Object> root;                      ///< "Map_<id>"; destroying it removes the map
  int number = 0;
  std::string id;
  bool snipers_allowed = false;
  std::vector<SpawnPoint> campaign_player;
  std::vector<SpawnPoint> campaign_enemy;
  std::vector<SpawnPoint> sniper;
  std::vector<SpawnPoint> tdm_player;
  std::vector<SpawnPoint> tdm_enemy;
  std::vector<SpawnPoint> barrel_points;
  /// Marker objects of the lists above, entry for entry (position and facing).
  std::vector<Ref<Object>> campaign_player_points;
  std::vector<Ref<Object>> campaign_enemy_points;
  std::vector<Ref<Object>> sniper_points;
  std::vector<Ref<Object>> tdm_player_points;
  std::vector<Ref<Object>> tdm_enemy_points;
  std::vector<Ref<Object>> barrel_marker_points;
  /// The explosive barrels placed at the barrel points.
  std::vector<Ref<Object>> barrels;
  /// The map's directional light.
  Ref<Object> sun;
  /// Static colliders made (floor, pieces, ramp parts); the prop grids' come on the first frame.
  int collider_count = 0;
};

class MapBuilder {
 public:
  /// Extra floor beyond the playable area on every side, under the boundary walls.
  static constexpr float k_floor_margin = 4.0f;
  /// Thickness of a ramp's walking slab, metres across the slope.
  static constexpr float k_ramp_slab = 0.4f;

  /// Builds `map` under `parent` (a scene root when null): geometry, sun, fog, barrels and
  /// spawn markers. `with_barrels` false leaves the barrel points empty.
  static BuiltMap build(Engine& engine, const MapSpec& map, Transform* parent = nullptr,
                        bool with_barrels = true);
  /// Sets the engine's ambient light, fog and sky (gradient, sun's disc, stars) from a map's
  /// lighting.
  static void apply_lighting(Engine& engine, const MapLighting& lighting);
};

}  // namespace ih
