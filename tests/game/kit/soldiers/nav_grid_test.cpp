// The soldiers' walking grid: what it blocks, the routes it finds and the cover it offers.
#include "game/kit/soldiers/nav_grid.h"

#include "soldier_fixture.h"

namespace ih::test {
namespace {

class NavGridTest : public SoldierTest {
 protected:
  NavGrid& grid = engine.service<NavGrid>();
};

TEST_F(NavGridTest, BlocksWhatStandsInTheWayAndNotWhatIsSteppedOverOrUnder) {
  box({0, 1, 10}, {4, 2, 4});                    // a block
  box({10, 0.1f, 0}, {3, 0.2f, 3});              // a kerb, stepped over
  box({-10, 2.5f, 0}, {3, 1, 3});                // a balcony, walked under
  BoxCollider& turned = box({0, 1, -10}, {6, 2, 1});
  turned.transform().set_euler_angles({0, 45, 0});
  grid.build();
  EXPECT_FLOAT_EQ(grid.floor_height(), 0.0f);

  EXPECT_TRUE(grid.walkable({0, 0, 0}));
  EXPECT_FALSE(grid.walkable({0, 0, 10}));
  EXPECT_FALSE(grid.walkable({2.2f, 0, 10})) << "within the clearance of its side";
  EXPECT_TRUE(grid.walkable({3.0f, 0, 10}));
  EXPECT_TRUE(grid.walkable({10, 0, 0}));
  EXPECT_TRUE(grid.walkable({-10, 0, 0}));
  EXPECT_FALSE(grid.walkable({0, 0, -10}));
  // Yaw 45 lays the wall's length along (1, 0, -1).
  EXPECT_FALSE(grid.walkable({1.5f, 0, -11.5f})) << "along the turned wall";
  EXPECT_TRUE(grid.walkable({1.5f, 0, -8.5f})) << "beside it, inside its bounding square";
  EXPECT_FALSE(grid.walkable({0, 4, 0})) << "not on the floor";
  EXPECT_FALSE(grid.walkable({0, 0, 49.9f})) << "the yard wall";

  EXPECT_FALSE(grid.line_walkable({0, 0, 5}, {0, 0, 15}));
  EXPECT_TRUE(grid.line_walkable({5, 0, 5}, {5, 0, 15}));
}

TEST_F(NavGridTest, FindsARouteRoundAWallThatStaysClear) {
  box({0, 2, 0}, {30, 4, 1});
  grid.build();
  const Vec3 from(0, 0, -10), to(0, 0, 10);
  ASSERT_FALSE(grid.line_walkable(from, to));
  std::vector<Vec3> route;
  ASSERT_TRUE(grid.find_path(from, to, route));
  ASSERT_GE(route.size(), 2u);
  EXPECT_NEAR(glm::length(route.back() - to), 0.0f, 1e-3f);
  Vec3 at = from;
  for (const Vec3& p : route) {
    EXPECT_TRUE(grid.line_walkable(at, p)) << p.x << ", " << p.z;
    at = p;
  }
  // The wall ends at x = ±15: the route goes round one end.
  float widest = 0;
  for (const Vec3& p : route) widest = std::max(widest, std::abs(p.x));
  EXPECT_GT(widest, 15.0f);
}

TEST_F(NavGridTest, FollowsAWayRoundHoweverFarItWinds) {
  // Five long walls with their gaps at alternate ends: the way zigzags across the whole yard.
  for (int i = 0; i < 5; ++i) {
    const float gap_side = i % 2 == 0 ? 1.0f : -1.0f;
    box({-gap_side * 4.0f, 2, -30.0f + 15.0f * static_cast<float>(i)}, {92, 4, 1});
  }
  grid.build();
  const Vec3 from(0, 0, -40), to(0, 0, 40);
  std::vector<Vec3> route;
  ASSERT_TRUE(grid.find_path(from, to, route));
  EXPECT_NEAR(glm::length(route.back() - to), 0.0f, 1e-3f) << "all the way, not the nearest spot it got to";
  int turns = 0;
  for (size_t i = 1; i < route.size(); ++i) turns += (route[i].x > 40.0f) != (route[i - 1].x > 40.0f);
  EXPECT_GE(turns, 2) << "through the gaps at the walls' ends";
}

TEST_F(NavGridTest, AFrameThatFloodedTheGridWaitsForTheNextFrameWithItsOtherSearches) {
  // A closed ring: a way to its inside floods the whole yard before settling for the nearest
  // spot outside; two of them flood more cells than the grid has.
  box({0, 2, 10}, {10, 4, 1});
  box({0, 2, 20}, {10, 4, 1});
  box({-5, 2, 15}, {1, 4, 10});
  box({5, 2, 15}, {1, 4, 10});
  grid.build();
  std::vector<Vec3> route;
  for (const Vec3& from : {Vec3(0, 0, -20), Vec3(20, 0, -20)}) {
    ASSERT_TRUE(grid.find_path(from, {0, 0, 15}, route));
    EXPECT_GT(glm::length(route.back() - Vec3(0, 0, 15)), 4.0f) << "outside the ring";
  }
  EXPECT_FALSE(grid.find_path({0, 0, -20}, {10, 0, -20}, route)) << "the frame's searching is spent";
  engine.step_frame();
  EXPECT_TRUE(grid.find_path({0, 0, -20}, {10, 0, -20}, route));
}

TEST_F(NavGridTest, HeadsForTheNearestOpenSpotWhenTheGoalIsInsideSomething) {
  box({0, 3, 20}, {8, 6, 8});
  grid.build();
  std::vector<Vec3> route;
  ASSERT_TRUE(grid.find_path({0, 0, 0}, {0, 0, 20}, route));
  EXPECT_TRUE(grid.walkable(route.back()));
  EXPECT_LT(glm::length(route.back() - Vec3(0, 0, 16)), 1.5f) << "the near face of the block";
}

TEST_F(NavGridTest, OffersCoverOnTheFarSideOfObstaclesFromTheThreat) {
  box({5, 0.6f, 0}, {2, 1.2f, 2});
  box({-5, 0.6f, 0}, {2, 1.2f, 2});
  grid.build();
  const Vec3 threat(0, 1.2f, 20);
  const auto spots = grid.cover_spots({0, 0, 0}, 10.0f, threat, 4.0f, 6);
  ASSERT_FALSE(spots.empty());
  for (const Vec3& s : spots) {
    EXPECT_TRUE(grid.walkable(s));
    EXPECT_LT(s.z, -0.9f) << "behind a crate as seen from the threat, at " << s.x << ", " << s.z;
    EXPECT_GT(std::abs(s.x), 3.0f);
  }
  for (size_t i = 1; i < spots.size(); ++i) {
    EXPECT_LE(glm::length(spots[i - 1]), glm::length(spots[i]) + 1e-3f) << "nearest first";
  }
}

}  // namespace
}  // namespace ih::test
