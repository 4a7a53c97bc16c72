/*
 * Checks the engine's world services from the outside: object lookup, transform arithmetic, scene
 * switching, random numbers and time. Each test gets its own engine, and the static calls on
 * Random and Time reflect what was set through that engine, so seeds and time scales are set on
 * the instance and read back through the statics. Within a test the steps build on one another, so
 * reordering them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "recorder.h"

namespace ih::test {
namespace {

class Marker : public Component {
  IH_COMPONENT(Marker)
};

// Compares each component by absolute difference, so eps is in the units of the values: world
// units for positions, degrees for Euler angles.
bool near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

class WorldTest : public ::testing::Test {
 protected:
  Engine engine{quiet_options()};
};

TEST_F(WorldTest, FindByTagTypeAndPath) {
  Object& canvas = engine.create_object("Canvas");
  Object& panel = engine.create_object("MainPanel", &canvas.transform());
  Object& play = engine.create_object("Play", &panel.transform());
  play.set_tag("gun");
  play.add_component<Marker>();
  // Only the parent is switched off; Play counts as inactive through it, which is what the lookups
  // below depend on.
  panel.set_active(false);

  EXPECT_EQ(engine.find_path("/Canvas/MainPanel/Play"), &play) << "paths find inactive objects";
  EXPECT_EQ(engine.find_path("/Canvas/MainPanel/Play", false), nullptr);
  EXPECT_EQ(engine.find_path("/Canvas/Nope"), nullptr);
  EXPECT_EQ(engine.find_with_tag("gun"), nullptr) << "tags find active objects only";
  EXPECT_EQ(engine.find_object_of_type<Marker>(), nullptr);
  EXPECT_NE(engine.find_object_of_type<Marker>(true), nullptr);
  EXPECT_NE(engine.find_component_by_class("Marker", true), nullptr);
  panel.set_active(true);
  EXPECT_EQ(engine.find_with_tag("gun"), &play);
  EXPECT_EQ(play.path(), "/Canvas/MainPanel/Play");
  EXPECT_EQ(canvas.transform().find("MainPanel/Play"), &play.transform());
  // No frame runs between this call and the next lookup, so the object must drop out of searches
  // at once.
  engine.destroy(play);
  EXPECT_EQ(engine.find_with_tag("gun"), nullptr) << "a dying object is not found";
}

TEST_F(WorldTest, ParentingKeepsWorldPoseOrLocalPose) {
  Object& parent = engine.create_object("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  Object& child = engine.create_object("child");
  child.transform().set_position({10, 0, 5});

  // The world position is kept, so the local one is solved for: the offset from the parent is (0,
  // 0, 5), which is -5 along the parent's right axis, and dividing by the scale of 2 gives -2.5.
  child.transform().set_parent(&parent.transform());
  EXPECT_TRUE(near(child.transform().position(), {10, 0, 5}));
  // Parent yaws 90°: its forward is world +X, its right world -Z; scale halves local units.
  EXPECT_TRUE(near(child.transform().local_position(), {-2.5f, 0, 0}));

  Object& other = engine.create_object("other");
  other.transform().set_local_position({1, 0, 0});
  // Passing false keeps the local numbers instead, so the object moves in the world: 1 unit along
  // local right, doubled by the scale, is 2 units towards -Z from (10, 0, 0).
  other.transform().set_parent(&parent.transform(), false);
  EXPECT_TRUE(near(other.transform().local_position(), {1, 0, 0}));
  EXPECT_TRUE(near(other.transform().position(), {10, 0, -2}));
  EXPECT_TRUE(near(parent.transform().inverse_transform_point({10, 0, -2}), {1, 0, 0}));
}

TEST_F(WorldTest, LookAtTranslateAndRotate) {
  Transform& t = engine.create_object("t").transform();
  t.look_at(Vec3(5, 0, 0));
  EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(near(t.euler_angles(), {0, 90, 0}, 1e-2f));
  t.translate({0, 0, 2});  // self space: along its forward
  EXPECT_TRUE(near(t.position(), {2, 0, 0}));
  t.translate({0, 0, 2}, Space::World);
  EXPECT_TRUE(near(t.position(), {2, 0, 2}));
  // The yaw goes from 90 to 180 degrees, turning forward from +X to -Z.
  t.rotate({0, 90, 0});
  EXPECT_TRUE(near(t.forward(), {0, 0, -1}));
  // The target shares x and z with the position (2, 0, 2), so the view direction is parallel to
  // the world up axis and up alone cannot settle the roll.
  t.look_at(Vec3(2, 10, 2));  // straight up: still a valid rotation
  EXPECT_TRUE(near(t.forward(), {0, 1, 0}));
}

TEST_F(WorldTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 45, 10}, {350, 270, 5}, {10, 180, 90}, {80, 20, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = euler_from_quat(quat_from_euler(e));
    const Quat a = quat_from_euler(e), b = quat_from_euler(back);
    // Different Euler triples can describe one rotation, so the quaternions are compared instead.
    // The absolute value is needed because q and -q are the same rotation, with a dot product of
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(WorldTest, ObjectsSurviveASceneLoadOnlyWhenMarked) {
  engine.scenes().register_scene("a", {[](Engine& e) { e.create_object("from_a"); }, {}});
  engine.scenes().register_scene("b", {[](Engine& e) { e.create_object("from_b"); }, {}});
  engine.scenes().load_scene_now("a");
  Object& keeper = engine.create_object("keeper");
  Object& keeper_child = engine.create_object("keeper_child", &keeper.transform());
  engine.dont_destroy_on_load(keeper_child);  // marks the whole root
  // These references turn false once their object is destroyed, so they can be tested after the
  // switch, when a plain reference to from_a's object would dangle.
  Ref<Object> from_a(engine.find_path("/from_a")), kept(keeper);
  ASSERT_TRUE(from_a);
  engine.scenes().load_scene("b");
  EXPECT_TRUE(from_a) << "the switch waits for the end of the frame";
  engine.step_frame();
  EXPECT_FALSE(from_a);
  EXPECT_TRUE(kept);
  EXPECT_EQ(engine.find_path("/keeper/keeper_child"), &keeper_child);
  EXPECT_NE(engine.find_path("/from_b"), nullptr);
  EXPECT_EQ(engine.scenes().active_scene_name(), "b");
}

TEST_F(WorldTest, RandomBounds) {
  engine.random().seed(42);
  // Staying within bounds would also hold for a generator that never reached its ends, so both 1
  // and 4 must turn up among the draws. The fixed seed makes the run repeatable.
  bool saw_low = false, saw_high_minus_one = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5) << "the upper bound is excluded";
    saw_low |= v == 1;
    saw_high_minus_one |= v == 4;
    const float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(saw_low && saw_high_minus_one);
  // An empty integer range returns its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::range(3, 3), 3);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  engine.random().seed(7);
  const int first = Random::range(0, 1000000);
  engine.random().seed(7);
  EXPECT_EQ(Random::range(0, 1000000), first) << "same seed, same sequence";
}

TEST_F(WorldTest, TimeScaleAndFixedSteps) {
  engine.run_frames(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_EQ(Time::frame_count(), 60);
  engine.time().set_time_scale(0.5f);
  // Sixty frames of 1/60 s at half scale add 0.5 s of game time to the first second, giving 1.5,
  // while real time reaches 2.0.
  engine.run_frames(60);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  EXPECT_NEAR(Time::realtime_since_startup(), 2.0f, 1e-4f);
  EXPECT_NEAR(Time::delta_time(), 0.5f / 60.0f, 1e-6f);
  EXPECT_NEAR(Time::unscaled_delta_time(), 1.0f / 60.0f, 1e-6f);
  engine.time().set_time_scale(-3.0f);
  EXPECT_EQ(Time::time_scale(), 0.0f);

  int steps = 0;
  engine.add_fixed_step_hook([&] { ++steps; });
  // The negative scale above was clamped to 0, so it is restored before counting: 1 s / 0.02 s =
  // 50 steps, with one either way allowed for rounding and time carried over.
  engine.time().set_time_scale(1.0f);
  engine.advance(1.0);
  EXPECT_NEAR(steps, 50, 1) << "0.02 s fixed steps";
}

}  // namespace
}  // namespace ih::test
