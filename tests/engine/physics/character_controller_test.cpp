/*
 * Drives a capsule character through small worlds of boxes and checks where its moves end: on
 * floors, along walls, over steps and slopes, against other characters and out of overlaps. Most
 * tests first make a short downward move to settle on the floor, then walk in small steps and
 * compare the feet position with numbers worked out from the box sizes. Others cast rays to see
 * that the collision shapes of a character, and of what it carries, follow each move at once,
 * without a frame step in between.
 */
#include <cmath>

#include "physics_fixture.h"

namespace ih::test {
namespace {

// No test sets a radius, so this must equal the one the controller starts with; the expected
// positions are worked out from it.
constexpr float k_radius = 0.5f;

class CharacterControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    box({0, -0.5f, 0}, {60, 1, 60}, 0, "floor");  // top at y = 0
    engine.step_frame();                          // so moves see a frame's delta time
  }

  /// A two-metre capsule whose pivot is at its feet.
  CharacterController& character(const Vec3& feet, int layer = 0) {
    Object& o = engine.create_object("character");
    o.set_layer(layer);
    o.transform().set_position(feet);
    auto& cc = o.add_component<CharacterController>();
    cc.set_center({0, 1, 0});
    return cc;
  }

  /// Moves `count` times by `step` plus a little gravity, as a walking character would.
  static void walk(CharacterController& cc, const Vec3& step, int count) {
    // The small downward part keeps pressing the character to the ground, so that is_grounded
    // still means something after a level walk.
    for (int i = 0; i < count; ++i) cc.move(step + Vec3(0, -0.05f, 0));
  }

  static Vec3 feet(const CharacterController& cc) { return cc.transform().position(); }
};

TEST_F(CharacterControllerTest, GroundedOnTheFloorAndNotInTheAir) {
  CharacterController& cc = character({0, 0.3f, 0});
  EXPECT_FALSE(cc.is_grounded());
  // The feet start at 0.3 and the move asks for 0.5 down, so the floor has to cut it short.
  const CollisionFlags landed = cc.move({0, -0.5f, 0});
  EXPECT_TRUE(any(landed, CollisionFlags::Below));
  EXPECT_TRUE(cc.is_grounded());
  EXPECT_GT(feet(cc).y, 0.0f) << "never in the floor";
  EXPECT_LE(feet(cc).y, cc.skin_width + 1e-3f) << "a skin above it";

  cc.move({0, -0.001f, 0});
  EXPECT_TRUE(cc.is_grounded()) << "a standing character stays grounded";
  walk(cc, {0.05f, 0, 0}, 10);
  EXPECT_TRUE(cc.is_grounded());
  EXPECT_NEAR(feet(cc).x, 0.5f, 1e-3f);

  CharacterController& flying = character({10, 5, 10});
  EXPECT_EQ(flying.move({0, -0.1f, 0}), CollisionFlags::None);
  EXPECT_FALSE(flying.is_grounded());
  // 5 - 0.1 = 4.9, and 4.8 after the next move: in the air the full downward motion is kept, with
  // nothing added to reach for ground.
  EXPECT_NEAR(feet(flying).y, 4.9f, 1e-4f);
  flying.move({0.1f, -0.1f, 0});
  EXPECT_FALSE(flying.is_grounded()) << "no step-up or ground snap in the air";
  EXPECT_NEAR(feet(flying).y, 4.8f, 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWithoutEnteringIt) {
  box({3, 1.5f, 0}, {1, 3, 60});  // face at x = 2.5
  CharacterController& cc = character({0, 0.01f, 0});
  cc.move({0, -0.1f, 0});
  bool touched_side = false;
  // Contact comes when the feet reach x = 2, after about 20 moves. The other 40 push into the
  // wall, while z should still gain nearly the full 60 * 0.1 = 6 m.
  for (int i = 0; i < 60; ++i) {
    touched_side |= any(cc.move({0.1f, -0.05f, 0.1f}), CollisionFlags::Sides);
    // Checked after each move, since a brief entry that is corrected later would not show in the
    // final position.
    ASSERT_LE(feet(cc).x + k_radius, 2.5f + 1e-3f) << "move " << i;
  }
  EXPECT_TRUE(touched_side);
  EXPECT_GT(feet(cc).x + k_radius, 2.5f - 0.05f) << "pressed up to the wall";
  EXPECT_GT(feet(cc).z, 5.5f) << "the motion along the wall is kept";
  EXPECT_TRUE(cc.is_grounded());
}

TEST_F(CharacterControllerTest, ClimbsLowStepsAndStopsAtTallOnes) {
  struct Case {
    float height;
    bool climbs;
  };
  // The step height is not set either, so the controller's own value must lie between 0.29 and
  // 0.45 for these expectations to hold.
  for (const Case c : {Case{0.2f, true}, Case{0.29f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    // A new engine per case keeps the previous step and character out of the way.
    Engine fresh(quiet());
    fresh.step_frame();
    auto make_box = [&](const Vec3& at, const Vec3& size) {
      Object& o = fresh.create_object("box");
      o.transform().set_position(at);
      o.add_component<BoxCollider>().set_size(size);
    };
    make_box({0, -0.5f, 0}, {60, 1, 60});
    // Centring the box at half its height puts its base on the floor and its top at c.height.
    make_box({5, c.height / 2, 0}, {6, c.height, 10});  // from x = 2 to 8
    Object& o = fresh.create_object("character");
    auto& cc = o.add_component<CharacterController>();
    cc.set_center({0, 1, 0});
    cc.move({0, -0.1f, 0});
    ASSERT_TRUE(cc.is_grounded());
    walk(cc, {0.03f, 0, 0}, 150);  // slowly: a 4.5 m walk
    // A climber gets to about x = 4.5, well onto the step. A blocked one stops with its feet near
    // 2 - 0.5 = 1.5, the capsule's side at the step's face.
    if (c.climbs) {
      EXPECT_GT(feet(cc).x, 4.0f);
      EXPECT_NEAR(feet(cc).y, c.height, cc.skin_width + 0.01f);
      EXPECT_TRUE(cc.is_grounded());
    } else {
      EXPECT_LE(feet(cc).x, 2.0f - k_radius + 1e-3f);
      EXPECT_LT(feet(cc).y, 0.05f);
    }
  }
}

TEST_F(CharacterControllerTest, WalksSlopesUpToTheLimit) {
  for (const float degrees : {20.0f, 60.0f}) {
    SCOPED_TRACE(degrees);
    Engine fresh(quiet());
    fresh.step_frame();
    Object& floor = fresh.create_object("floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<BoxCollider>().set_size({60, 1, 60});
    // A ramp rising towards +X whose top meets the floor at x = 2.
    const float a = glm::radians(degrees);
    const Vec3 along(std::cos(a), std::sin(a), 0);
    const Vec3 normal(-std::sin(a), std::cos(a), 0);
    Object& ramp = fresh.create_object("ramp");
    // From the box's centre, half the length (5) back along the slope and half the thickness (0.5)
    // up the normal lead to (2, 0, 0), so the lower edge of the top face meets the floor there.
    ramp.transform().set_position(Vec3(2, 0, 0) + along * 5.0f - normal * 0.5f);
    ramp.transform().set_euler_angles({0, 0, degrees});
    ramp.add_component<BoxCollider>().set_size({10, 1, 6});
    Object& o = fresh.create_object("character");
    auto& cc = o.add_component<CharacterController>();
    cc.set_center({0, 1, 0});
    cc.move({0, -0.1f, 0});
    walk(cc, {0.05f, 0, 0}, 120);
    // The expectation follows the controller's own limit, so the two angles must lie on either
    // side of it for both branches to run. At 20 degrees, walking 6 m to x = 6 means a rise of
    // about 4 * tan(20°) = 1.46 m, hence the bound of 1.
    if (degrees < cc.slope_limit) {
      EXPECT_GT(feet(cc).y, 1.0f);
      EXPECT_TRUE(cc.is_grounded());
    } else {
      EXPECT_LT(feet(cc).y, 0.4f);
      EXPECT_LT(feet(cc).x, 2.5f);
    }
  }
}

TEST_F(CharacterControllerTest, RayCastsHitCharactersWhereTheyAre) {
  constexpr int k_enemy = 8;
  CharacterController& cc = character({0, 0.01f, 0}, k_enemy);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({5, 1, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.get(), &cc);
  EXPECT_NEAR(hit.point.x, k_radius, 1e-4f);
  // The mask has every bit set but the character's layer, so the same ray now finds nothing.
  EXPECT_FALSE(world.raycast({5, 1, 0}, {-1, 0, 0}, hit, 10.0f, ~(1u << k_enemy)));

  cc.move({0, 0, 3});
  ASSERT_TRUE(world.raycast({5, 1, 3}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.get(), &cc) << "the collision object went with it";
  EXPECT_FALSE(world.raycast({5, 1, 0}, {-1, 0, 0}, hit, 10.0f)) << "and left its old place";

  cc.transform().set_position({0, 0.01f, -4});  // moved by code, not by move()
  ASSERT_TRUE(world.raycast({5, 1, -4}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.get(), &cc);
  EXPECT_EQ(cc.attached_rigidbody(), nullptr);

  // A hit box carried above the head goes along with each move.
  Object& head = engine.create_object("head", &cc.transform());
  // The sphere's centre is at 2.3 and its radius 0.25, so its top is at 2.55, above the two-metre
  // capsule: a ray from above meets it first.
  head.transform().set_local_position({0, 2.3f, 0});
  auto& head_box = head.add_component<SphereCollider>();
  head_box.set_radius(0.25f);
  for (int i = 0; i < 3; ++i) {
    cc.move({1, -0.05f, 0});
    const Vec3 at = cc.transform().position();
    ASSERT_TRUE(world.raycast(at + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &head_box) << "move " << i;
    EXPECT_NEAR(hit.point.y, at.y + 2.55f, 1e-3f);
  }
}

TEST_F(CharacterControllerTest, HitBoxesThatJoinOrLeaveACharacterAreCarriedOnlyWhileOnIt) {
  CharacterController& cc = character({0, 0.01f, 0}, 8);
  Object& head = engine.create_object("head", &cc.transform());
  head.transform().set_local_position({0, 2.3f, 0});
  head.add_component<SphereCollider>().set_radius(0.25f);
  // Waits beside the character's path, then is picked up (a carried crate, a second hit box).
  Object& crate = engine.create_object("crate");
  crate.transform().set_position({1.5f, 4, 0});
  auto& crate_box = crate.add_component<BoxCollider>();
  crate_box.set_size(Vec3(0.5f));
  RaycastHit hit;
  // The ray starts 10 m above the given point and runs 20 m, so it also reaches the floor. It
  // gives the topmost collider there, or null for a miss.
  auto hit_from_above = [&](const Vec3& at) -> Collider* {
    return world.raycast(at + Vec3(0, 10, 0), {0, -1, 0}, hit, 20.0f) ? hit.collider.get() : nullptr;
  };

  cc.move({1, -0.05f, 0});  // the character has moved with what it holds
  // The crate keeps its world position when it is picked up: from x = 1.5, two moves of 1 m bring
  // it to 3.5. Its height of 4 keeps it clear of the head sphere.
  crate.transform().set_parent(&cc.transform(), true);
  for (int i = 0; i < 2; ++i) cc.move({1, -0.05f, 0});
  EXPECT_EQ(hit_from_above(crate.transform().position()), &crate_box);
  EXPECT_NEAR(crate.transform().position().x, 3.5f, 1e-3f) << "the crate rode along";
  EXPECT_NE(hit_from_above({1.5f, 0, 0}), &crate_box) << "and left its old place";

  crate.transform().set_parent(nullptr, true);  // put down
  const Vec3 put_down = crate.transform().position();
  // Ray and transform are both checked after these moves: a crate still listed as carried could
  // have its collision shape dragged along while its transform stays put.
  for (int i = 0; i < 2; ++i) cc.move({1, -0.05f, 0});
  EXPECT_EQ(hit_from_above(put_down), &crate_box) << "the crate stays where it was put down";
  EXPECT_NEAR(crate.transform().position().x, put_down.x, 1e-6f);

  // A hit box added to the moving character after it has moved is carried too.
  Object& pack = engine.create_object("pack", &cc.transform());
  // Set 0.8 m behind, the 0.3 m box begins 0.65 m from the axis, outside the 0.5 m capsule, so the
  // ray from above is not stopped by the character.
  pack.transform().set_local_position({0, 1.2f, -0.8f});
  auto& pack_box = pack.add_component<BoxCollider>();
  pack_box.set_size(Vec3(0.3f));
  cc.move({1, -0.05f, 0});
  EXPECT_EQ(hit_from_above(pack.transform().position()), &pack_box);
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndMaskedLayersButNotOtherCharacters) {
  BoxCollider& gate = box({2, 1.5f, 0}, {0.2f, 3, 6});
  gate.set_is_trigger(true);
  box({4, 1.5f, 0}, {0.2f, 3, 6}, 9);  // a wall on a layer the character passes
  box({6, 1.5f, 0}, {0.2f, 3, 6});     // a wall it does not
  CharacterController& cc = character({0, 0.01f, 0});
  cc.collision_mask = ~(1u << 9);
  cc.move({0, -0.1f, 0});
  // 80 moves of 0.1 m would reach x = 8, so only the wall at 6 ends the walk. The feet stop short
  // of its face at 5.9 by the radius and the skin.
  walk(cc, {0.1f, 0, 0}, 80);
  EXPECT_NEAR(feet(cc).x, 6 - 0.1f - k_radius - cc.skin_width, 0.01f);

  CharacterController& other = character({0, 0.01f, 10});
  // This pair stands at z = 10, beyond the walls, which end at z = 3. Unblocked, 5 m of walking
  // would carry the walker from -4 to 1, past the other character at 0.
  CharacterController& walker = character({-4, 0.01f, 10});
  other.move({0, -0.1f, 0});
  walker.move({0, -0.1f, 0});
  walk(walker, {0.1f, 0, 0}, 50);
  EXPECT_GE(feet(other).x - feet(walker).x, 2 * k_radius) << "characters block each other";
  EXPECT_LT(feet(other).x - feet(walker).x, 2 * k_radius + 0.1f);
}

TEST_F(CharacterControllerTest, IsPushedOutOfWhatMovedIntoIt) {
  CharacterController& cc = character({0, 0.01f, 0});
  cc.move({0, -0.1f, 0});
  BoxCollider& crate = box({5, 1.5f, 0}, {1, 3, 1});
  run(1.0);  // the crate settles as level geometry
  crate.transform().set_position({0.7f, 1.5f, 0});  // its face now 0.3 inside the capsule
  cc.move({0, -0.01f, 0});
  // The crate's face is at 0.7 - 0.5 = 0.2, so the feet must be pushed back to x = -0.3 or less.
  EXPECT_LE(feet(cc).x + k_radius, 0.2f + 1e-3f);
  EXPECT_NEAR(feet(cc).z, 0.0f, 1e-3f);
  EXPECT_TRUE(cc.is_grounded());

  // The post's face is at 10.2 and the character's axis at 10.3, just outside it. The shortest way
  // out is therefore towards +X, to a feet position of at least 10.7.
  CharacterController& stuck = character({10.3f, 0.01f, 0});  // spawned half in a post
  box({10, 1.5f, 0}, {0.4f, 3, 0.4f});
  stuck.move({0, -0.01f, 0});
  EXPECT_GE(feet(stuck).x - k_radius, 10.2f - 1e-3f) << "out on the near side";
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
  CharacterController& cc = character({0, 0.01f, 0});
  cc.move({0, -0.1f, 0});
  // A second move in the same frame: the velocity must come from this one alone, not from the sum
  // of both. With a frame of 1/60 s that would be 0.1 * 60 = 6 m/s.
  cc.move({0.1f, 0, 0});
  const float dt = engine.time().delta_time();
  // The expected velocity divides by dt, so a zero frame time has to stop the test here.
  ASSERT_GT(dt, 0.0f);
  EXPECT_NEAR(cc.velocity().x, 0.1f / dt, 1e-2f);
  EXPECT_NEAR(cc.velocity().y, 0.0f, 0.05f / dt);

  cc.set_enabled(false);
  EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None) << "a disabled controller does not move";
  EXPECT_NEAR(feet(cc).x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace ih::test
