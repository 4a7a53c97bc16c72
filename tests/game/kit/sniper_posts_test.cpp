// A data check over every shipped map: a sniper post must stand where a player on foot can
// hit the sniper with the weapon every player starts with, from ground he can walk to from
// the campaign's and the team deathmatch's starting points. A post nobody can hit would
// leave a mission that cannot be won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/map_builder.h"
#include "game/kit/soldiers/nav_grid.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/vantage_spots.h"
#include "game/kit/weapon_catalog.h"
#include "tests/game/kit/map_walks.h"

namespace ih::test {
namespace {

TEST(SniperPostsTest, EverySniperCanBeHitFromGroundThePlayerCanReach) {
  const auto maps = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(maps) << maps.error;
  const auto weapons = WeaponCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(weapons) << weapons.error;
  ASSERT_NE(weapons->find(1), nullptr);
  // The starting weapon's reach, with a margin for the height of the post.
  const float reach = weapons->find(1)->range * 0.9f;

  for (const MapSpec& map : maps->maps()) {
    SCOPED_TRACE(map.id);
    Engine engine(EngineOptions::quiet());
    NavGrid& nav = build_map_ground(engine, map);
    ASSERT_FALSE(map.campaign_player.empty());
    ASSERT_FALSE(map.tdm_player.empty());
    for (size_t i = 0; i < map.sniper.size(); ++i) {
      const Vec3 feet = map.sniper[i].position;
      SCOPED_TRACE("sniper post " + std::to_string(i));
      for (const Vec3& start : {map.campaign_player.front().position, map.tdm_player.front().position}) {
        bool hittable = false;
        for (float height : {Soldier::k_chest_height, Soldier::k_eye_height}) {
          hittable |= !vantage_spots(nav, start, feet + Vec3(0, height, 0), 3.0f, reach, 1).empty();
        }
        EXPECT_TRUE(hittable) << "no ground within " << reach << " m of (" << feet.x << ", " << feet.y << ", "
                              << feet.z << ") sees the sniper";
      }
    }
  }
}

}  // namespace
}  // namespace ih::test
