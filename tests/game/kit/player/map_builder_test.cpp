/*
 * Builds the maps of the real data catalogue in headless engines and compares the result with the
 * data: colliders, spawn points, outer walls, ramp slopes, barrels, light and fog. The catalogue
 * is loaded once per test in SetUp, and each map then gets an engine of its own, so nothing from
 * one map can stand in for another's. Heights and walls are probed with raycasts against the built
 * colliders, not read back from the builder. A last test destroys a map's root and checks that its
 * floor goes with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "player_fixture.h"

namespace ih::test {
namespace {

// The rays see just the Environment layer, the one the map's box colliders are required to be on.
constexpr uint32_t k_world = kit_layers::bit(kit_layers::Environment);

class MapBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto loaded = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on a
    // loaded catalogue.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    catalog = *loaded.value;
  }

  /// Height of the first surface below a point, or NaN.
  static float ground_below(const Vec3& p, float from = 1.0f) {
    RaycastHit hit;
    // The ray starts `from` metres above the point and reaches 30 m below it. A miss returns NaN,
    // which fails any EXPECT_NEAR it is passed to, so a point over a hole is caught without a
    // check of its own.
    if (!Physics::raycast(p + Vec3(0, from, 0), Vec3(0, -1, 0), hit, from + 30.0f, k_world)) return NAN;
    return hit.point.y;
  }

  EnvironmentCatalog catalog;
};

TEST_F(MapBuilderTest, EveryMapStandsWhereItsDataSays) {
  for (const MapSpec& source : catalog.maps()) {
    SCOPED_TRACE(source.id);
    Engine engine(quiet_engine());
    const BuiltMap map = MapBuilder::build(engine, source);
    engine.step_frame();
    ASSERT_TRUE(map.root);

    // Geometry: static, on the Environment layer, drawn (a prop by the parts under its box).
    int colliders = 0;
    for (BoxCollider* c : map.root->get_components_in_children<BoxCollider>()) {
      ++colliders;
      EXPECT_EQ(c->game_object().layer(), kit_layers::Environment) << c->game_object().path();
      EXPECT_EQ(c->attached_rigidbody(), nullptr);
      // Barrels are left out of the drawn check, though they still count as colliders on the
      // Environment layer.
      if (!c->game_object().get_component<ExplosiveBarrel>()) {
        EXPECT_FALSE(c->game_object().get_components_in_children<MeshRenderer>().empty()) << c->game_object().path();
      }
    }
    int grid_copies = 0;
    for (const PropGrid& grid : source.prop_grids) grid_copies += grid.copies();
    // The builder's collider_count leaves out barrels and the copies made by prop grids, so both
    // are added before comparing with the number found under the root.
    EXPECT_EQ(colliders, map.collider_count + static_cast<int>(map.barrels.size()) + grid_copies);

    // Every kind of spawn point is as listed, marked by an object, and stands on something.
    struct List {
      // Pairs the listed points with the built ones and their marker objects, by reference, so one
      // loop can check the five kinds.
      const char* name;
      const std::vector<SpawnPoint>& data;
      const std::vector<SpawnPoint>& built;
      const std::vector<Ref<Object>>& markers;
    };
    const List lists[] = {
        {"campaign player", source.campaign_player, map.campaign_player, map.campaign_player_points},
        {"campaign enemy", source.campaign_enemy, map.campaign_enemy, map.campaign_enemy_points},
        {"sniper", source.sniper, map.sniper, map.sniper_points},
        {"tdm player", source.tdm_player, map.tdm_player, map.tdm_player_points},
        {"tdm enemy", source.tdm_enemy, map.tdm_enemy, map.tdm_enemy_points},
    };
    for (const List& l : lists) {
      SCOPED_TRACE(l.name);
      ASSERT_EQ(l.built.size(), l.data.size());
      ASSERT_EQ(l.markers.size(), l.data.size());
      for (size_t i = 0; i < l.data.size(); ++i) {
        const Vec3 p = l.data[i].position;
        EXPECT_EQ(l.built[i].position, p);
        EXPECT_LT(glm::length(l.markers[i]->transform().position() - p), 1e-4f);
        const Vec3 facing = quat_from_euler({0, l.data[i].yaw, 0}) * k_forward;
        EXPECT_LT(glm::length(l.markers[i]->transform().forward() - facing), 1e-4f);
        // With the default start the ray begins 1 m above the point, so a roof higher than that is
        // not mistaken for the ground.
        EXPECT_NEAR(ground_below(p), p.y, 0.1f) << "point " << i << " stands on a surface";
      }
    }
    EXPECT_EQ(map.snipers_allowed, source.snipers_allowed);

    // Nobody walks off the map: a ray from the centre meets a wall in every direction.
    for (int a = 0; a < 16; ++a) {
      // 16 steps of 22.5 degrees make the full circle.
      const float rad = glm::radians(22.5f * static_cast<float>(a));
      const Vec3 dir{std::sin(rad), 0, std::cos(rad)};
      RaycastHit hit;
      // Half the diagonal is the distance from the centre to a corner, the farthest a wall can be,
      // and 2 m are added as slack. A 40 by 40 map gives 28.3 + 2 = 30.3 m.
      const float reach = glm::length(source.size) * 0.5f + 2.0f;
      EXPECT_TRUE(Physics::raycast(Vec3(0, 1.0f, 0), dir, hit, reach, k_world)) << "direction " << a;
    }

    // Ramps: the surface follows the slope, rising towards the piece's local +Z.
    for (const MapPiece& piece : source.pieces) {
      if (piece.kind != PieceKind::Ramp) continue;
      const Quat turn = quat_from_euler({0, piece.yaw, 0});
      for (const float along : {-0.3f, 0.0f, 0.3f}) {
        const Vec3 p = piece.position + turn * Vec3(0, 0, along * piece.size.z);
        // The samples lie at 20, 50 and 80 percent of the length, since `along` is measured from
        // the middle. On a ramp 2 m high that means 0.4, 1.0 and 1.6 m above its bottom.
        const float expected = piece.bottom() + (along + 0.5f) * piece.size.y;
        // The probe starts from the ramp's top, not the sampled height, so the ray begins above
        // the surface at each of the samples.
        EXPECT_NEAR(ground_below({p.x, piece.top(), p.z}), expected, 0.03f) << "ramp at " << along;
      }
    }

    // Barrels at their points; light and fog from the map.
    ASSERT_EQ(map.barrels.size(), source.barrels.size());
    for (size_t i = 0; i < map.barrels.size(); ++i) {
      ASSERT_TRUE(map.barrels[i]);
      EXPECT_NE(map.barrels[i]->get_component<ExplosiveBarrel>(), nullptr);
      EXPECT_NEAR(map.barrels[i]->transform().position().x, source.barrels[i].position.x, 1e-4f);
      // A barrel object's origin is at its foot, so its height is compared with the bottom of the
      // data's box and not its centre.
      EXPECT_NEAR(map.barrels[i]->transform().position().y, source.barrels[i].bottom(), 1e-4f);
    }
    const Light* sun = Light::main(engine);
    ASSERT_NE(sun, nullptr);
    EXPECT_LT(glm::length(sun->direction() - source.lighting.sun_direction), 1e-3f);
    EXPECT_FLOAT_EQ(sun->intensity, source.lighting.sun_intensity);
    const RenderSettings& rs = engine.service<RenderSettings>();
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fog_color, source.lighting.fog_color);
    EXPECT_FLOAT_EQ(rs.fog_end_distance, source.lighting.fog_end);
    EXPECT_EQ(rs.sky_color, source.lighting.sky_color);
  }
}

TEST_F(MapBuilderTest, DestroyingTheRootRemovesTheMap) {
  Engine engine(quiet_engine());
  const BuiltMap map = MapBuilder::build(engine, *catalog.find(1));
  engine.step_frame();
  // Finding a floor first gives the later miss its meaning: the same point had ground under it
  // before the root was destroyed.
  EXPECT_FALSE(std::isnan(ground_below({0, 0, -30})));
  engine.destroy(*map.root);
  // The frame comes between destroy and the checks, so they look at the state after the engine has
  // run once without the map.
  engine.step_frame();
  EXPECT_FALSE(map.root);
  EXPECT_TRUE(std::isnan(ground_below({0, 0, -30}))) << "no floor left behind";
}

}  // namespace
}  // namespace ih::test
