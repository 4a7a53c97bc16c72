#pragma once
// Helpers of the map data checks: every spawn point of a map, and how close a walk on the
// built map's ground grid gets to a point.
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/map_builder.h"
#include "game/kit/soldiers/nav_grid.h"

namespace ih::test {

inline std::vector<SpawnPoint> every_spawn_point(const MapSpec& map) {
  std::vector<SpawnPoint> all;
  for (const auto* list : {&map.campaign_player, &map.campaign_enemy, &map.sniper, &map.tdm_player, &map.tdm_enemy}) {
    all.insert(all.end(), list->begin(), list->end());
  }
  return all;
}

/// Builds `map` on `engine` (no barrels) and lets its first frame run; the ground grid over it.
inline NavGrid& build_map_ground(Engine& engine, const MapSpec& map) {
  MapBuilder::build(engine, map, nullptr, false);
  engine.step_frame();
  return engine.service<NavGrid>();
}

/// How close the walk from `from` gets to `to` on the built map (infinity: no way at all).
inline float closest_walk(Engine& engine, const Vec3& from, const Vec3& to) {
  NavGrid& nav = engine.service<NavGrid>();
  std::vector<Vec3> path;
  for (int frame = 0; frame < 4; ++frame) {  // a spent path budget waits for the next frame
    if (nav.find_path(from, to, path)) return glm::distance(path.back(), to);
    engine.step_frame();
  }
  return INFINITY;
}

}  // namespace ih::test
