// A data check over every shipped map: the grids of crates and sandbags stand where their
// data says, on the floor or on each other, inside the playable area, clear of every spawn
// point, and cut no spawn point on the ground off from the players' starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "game/effects/ArraySpawner.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/soldiers/nav_grid.h"
#include "tests/game/kit/map_walks.h"

namespace ih::test {
namespace {

// Size in metres of the standing body used for the spawn point and barrel checks. k_touch is the
// slack for contact: surfaces less than 2 cm apart count as touching, and a body must sink more
// than that into a box to count as inside it.
constexpr float k_body_radius = 0.4f;
constexpr float k_body_height = 1.8f;
constexpr float k_touch = 0.02f;

/// True when a body standing at `feet` would intersect the box.
bool body_inside(const Bounds& box, const Vec3& feet) {
  // The body is taken as an upright square column, not a capsule, so near a box's corner the check
  // is slightly strict: feet 0.3 m out on both x and z are 0.42 m from the corner, yet still count
  // as inside. Vertically, feet at 1.0 on a box whose top is 1.0 are clear, because 1.0 is not
  // below 0.98.
  const Vec3 lo = box.min(), hi = box.max();
  return feet.x > lo.x - k_body_radius && feet.x < hi.x + k_body_radius && feet.z > lo.z - k_body_radius &&
         feet.z < hi.z + k_body_radius && feet.y < hi.y - k_touch && feet.y + k_body_height > lo.y + k_touch;
}

class PropGridsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes googletest skip the test body, so no test loops over an empty
    // catalog and passes without checking anything.
    auto loaded = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    catalog = *loaded.value;
  }
  EnvironmentCatalog catalog;
};

TEST_F(PropGridsTest, CopiesStandOnTheFloorOrOnEachOtherClearOfEverySpawnPoint) {
  for (const MapSpec& source : catalog.maps()) {
    SCOPED_TRACE(source.id);
    ASSERT_FALSE(source.prop_grids.empty()) << "every map shows off a crate stack or a sandbag row";
    Engine engine(EngineOptions::quiet());
    const BuiltMap map = MapBuilder::build(engine, source, nullptr, false);
    // The copies are counted after this one frame, so a spawner that spread its work over several
    // frames would fail below.
    engine.step_frame();
    const std::vector<ArraySpawner*> spawners = map.root->get_components_in_children<ArraySpawner>();
    // Spawners and data entries are paired by index below. Equal counts keep that index in range,
    // and the pairing relies on the spawners being found in the order of the data.
    ASSERT_EQ(spawners.size(), source.prop_grids.size());

    for (size_t g = 0; g < spawners.size(); ++g) {
      SCOPED_TRACE("prop_grids[" + std::to_string(g) + "]");
      const PropGrid& grid = source.prop_grids[g];
      ASSERT_EQ(static_cast<int>(spawners[g]->copies().size()), grid.copies()) << "all there on the first frame";
      std::vector<Bounds> boxes;
      for (const Ref<Object>& copy : spawners[g]->copies()) {
        const BoxCollider* solid = copy->get_component_in_children<BoxCollider>();
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->game_object().layer(), kit_layers::Environment);
        boxes.push_back(solid->bounds());
      }
      for (size_t i = 0; i < boxes.size(); ++i) {
        const Bounds& box = boxes[i];
        SCOPED_TRACE("copy " + std::to_string(i));
        // Unturned and of the size the data gives.
        EXPECT_LT(glm::distance(box.size(), grid.size), 1e-3f);
        EXPECT_TRUE(source.inside_area(box.min()) && source.inside_area(box.max()));
        // The floor is at y = 0. A copy off the floor must have its underside level with the top
        // of a copy in the same grid: with crates 1 m high, the second layer starts at 1.0 and
        // matches the first layer's top.
        bool resting = std::fabs(box.min().y) < k_touch;
        for (const Bounds& other : boxes) resting |= std::fabs(box.min().y - other.max().y) < k_touch;
        EXPECT_TRUE(resting) << "floats at " << box.min().y;
        for (const SpawnPoint& point : every_spawn_point(source)) {
          EXPECT_FALSE(body_inside(box, point.position))
              << "covers the spawn point at (" << point.position.x << ", " << point.position.z << ")";
        }
        for (const MapPiece& barrel : source.barrels) {
          // Reuses the body test with a standing body in the barrel's place, its feet at the
          // barrel's bottom, so the copies also keep the body's 0.4 m margin from the barrel's
          // centre.
          EXPECT_FALSE(body_inside(box, {barrel.position.x, barrel.bottom(), barrel.position.z})) << "on a barrel";
        }
      }
    }
  }
}

TEST_F(PropGridsTest, LeaveEverySpawnPointOnTheGroundAsReachableFromThePlayersStartAsBefore) {
  for (const MapSpec& source : catalog.maps()) {
    SCOPED_TRACE(source.id);
    MapSpec bare = source;
    // Only the grids differ between the two maps, so any longer way must come from them.
    bare.prop_grids.clear();
    Engine with(EngineOptions::quiet()), without(EngineOptions::quiet());
    MapBuilder::build(with, source, nullptr, false);
    MapBuilder::build(without, bare, nullptr, false);
    with.step_frame();
    without.step_frame();
    for (const SpawnPoint& start : {source.campaign_player.front(), source.tdm_player.front()}) {
      for (const SpawnPoint& point : every_spawn_point(source)) {
        // Posts on roofs are reached by ramps, which the ground grid does not cover.
        if (!with.service<NavGrid>().on_floor(point.position)) continue;
        if (glm::distance(point.position, start.position) < 1.0f) continue;
        // The bare map sets the limit for each pair of points, so a spot that was already hard to
        // reach is not blamed on the grids. With 2.0 before, up to 2.5 passes.
        const float before = closest_walk(without, start.position, point.position);
        EXPECT_LE(closest_walk(with, start.position, point.position), before + 0.5f)
            << "the way to (" << point.position.x << ", " << point.position.z << ") is cut";
      }
    }
  }
}

}  // namespace
}  // namespace ih::test
