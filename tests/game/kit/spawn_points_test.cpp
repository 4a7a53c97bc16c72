// A data check over every shipped map: every soldier and player spawns on ground that a
// walker can reach from every player's start. A rifleman placed where nobody can walk to
// him can only be fought from afar, and a wave with him in it may never end. Snipers stand
// on roofs; their own check is that they can be hit from reachable ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/map_builder.h"
#include "game/kit/soldiers/nav_grid.h"
#include "tests/game/kit/map_walks.h"

namespace ih::test {
namespace {

// A walker stops this close to the point at the most; a soldier standing there is within
// arm's length.
constexpr float k_reach = 1.0f;

TEST(SpawnPointsTest, EveryGroundSpawnPointCanBeWalkedToFromEveryPlayerStart) {
  const auto maps = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(maps) << maps.error;
  for (const MapSpec& map : maps->maps()) {
    SCOPED_TRACE(map.id);
    Engine engine(EngineOptions::quiet());
    NavGrid& nav = build_map_ground(engine, map);
    nav.ensure_built();
    std::vector<SpawnPoint> starts = map.campaign_player;
    starts.insert(starts.end(), map.tdm_player.begin(), map.tdm_player.end());
    for (const auto* list : {&map.campaign_player, &map.campaign_enemy, &map.tdm_player, &map.tdm_enemy}) {
      for (const SpawnPoint& point : *list) {
        const Vec3 p = point.position;
        SCOPED_TRACE("spawn point (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
        ASSERT_TRUE(nav.on_floor(p)) << "only snipers stand above the ground";
        EXPECT_TRUE(nav.walkable(p)) << "too close to a wall or inside something";
        for (const SpawnPoint& start : starts) {
          if (glm::distance(start.position, p) < k_reach) continue;
          // The walkers' own path search, not only a flood: a search that gives up on a
          // long way round leaves its walker short of the point.
          EXPECT_LE(closest_walk(engine, start.position, p), k_reach)
              << "the way from the start at (" << start.position.x << ", " << start.position.z << ") ends short";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ih::test
