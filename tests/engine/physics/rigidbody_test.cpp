/*
 * Runs rigid bodies through the simulation and compares their motion with values worked out by
 * hand: falling, forces, frozen axes, explosions, kinematic moves, sleep and compound bodies. A
 * body is usually made by the fixture as a box collider plus a Rigidbody of mass 1, and time
 * advances through run(), which takes whole fixed steps inside engine frames. Since the step count
 * may not match the requested time exactly, exact expectations use the fixture's step counter
 * times k_dt. Several tests also raycast at the body, to check that queries and simulation agree
 * on where it is.
 */
#include <cmath>

#include "physics_fixture.h"

namespace ih::test {
namespace {

constexpr float k_dt = 0.02f;  // the engine's default fixed step

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityThenRestsOnAStaticBox) {
  box({0, -0.5f, 0}, {20, 1, 20});  // ground, top at y = 0
  Rigidbody& rb = body_box({0, 20, 0});
  const Transform& t = rb.transform();

  run(1.0);
  // Time is taken from the steps really run, because one step more or less shifts the speed by
  // about 0.2.
  const float seconds = static_cast<float>(fixed_steps()) * k_dt;
  ASSERT_NEAR(seconds, 1.0f, 0.03f);
  const float drop = 0.5f * 9.81f * seconds * seconds;
  // Adding up whole steps can differ from the exact curve by about ½ * 9.81 * 0.02 ≈ 0.1 after a
  // second, hence the tolerance of 0.15.
  EXPECT_NEAR(t.position().y, 20.0f - drop, 0.15f) << "about ½gt² after a second";
  EXPECT_NEAR(rb.velocity().y, -9.81f * seconds, 0.1f);
  EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);

  // The box needs about 2 s in all to fall 19.5 units, so this leaves roughly 2 more for it to
  // come to rest.
  run(3.0);
  EXPECT_NEAR(t.position().y, 0.5f, 0.05f) << "resting on the ground, not in it";
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), rb.get_component<Collider>());
  EXPECT_NEAR(hit.point.y, 1.0f, 0.05f) << "queries see where the simulation put it";
}

TEST_F(RigidbodyTest, GravityCanBeChangedOrSwitchedOff) {
  Rigidbody& floating = body_box({0, 10, 0});
  floating.set_use_gravity(false);
  Rigidbody& falling = body_box({5, 10, 0});
  // Gravity is set on the world after both bodies exist, so it must reach bodies already made,
  // while the floating one still ignores it.
  world.set_gravity({0, -2, 0});
  run(1.0);
  EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(falling.velocity().y, -2.0f * static_cast<float>(fixed_steps()) * k_dt, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expected_speed;  // after one step, pushing with 10 on a 2 kg body
  };
  // With 10 on 2 kg the speeds are 0.1, 0.2, 5 and 10. Force and Impulse divide by the mass, and
  // Force and Acceleration are multiplied by the step time.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * k_dt},
      {ForceMode::Acceleration, 10.0f * k_dt},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Engine fresh(quiet());
    PhysicsWorld& w = fresh.service<PhysicsWorld>();
    Object& o = fresh.create_object("body");
    o.add_component<SphereCollider>();
    auto& rb = o.add_component<Rigidbody>();
    rb.set_mass(2.0f);
    rb.set_use_gravity(false);
    rb.add_force({10, 0, 0}, c.mode);
    // Steps the world directly instead of through engine frames, so exactly one step lies between
    // the push and the check.
    w.simulate(k_dt);
    EXPECT_NEAR(rb.velocity().x, c.expected_speed, 1e-4f);
    // No new force is added, so a speed that grew here would mean the first push had been kept.
    w.simulate(k_dt);
    EXPECT_NEAR(rb.velocity().x, c.expected_speed, 1e-4f) << "forces last one step";
  }
}

TEST_F(RigidbodyTest, FrozenRotationStaysFrozenUnderAnOffCentreImpulse) {
  Rigidbody& free_body = body_box({0, 0, 0});
  Rigidbody& frozen = body_box({5, 0, 0});
  frozen.set_constraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  for (Rigidbody* rb : {&free_body, &frozen}) {
    const Vec3 corner = rb->transform().position() + Vec3(0.5f, 0.5f, 0.5f);
    // The arm (0.5, 0.5, 0.5) crossed with the push (0, 2, 2) gives a torque of (0, -1, 1), so the
    // free body has to spin. Both bodies get the same push, and only the constraints differ.
    rb->add_force_at_position({0, 2, 2}, corner, ForceMode::Impulse);
  }
  run(0.5);
  EXPECT_GT(glm::length(free_body.angular_velocity()), 1.0f) << "the push is off centre";
  // The dot product with the identity rotation is the cosine of half the turn, so below 0.99 means
  // more than about 16°. The absolute value is needed because q and -q are the same rotation.
  EXPECT_LT(std::abs(glm::dot(free_body.transform().rotation(), Quat(1, 0, 0, 0))), 0.99f);

  EXPECT_EQ(glm::length(frozen.angular_velocity()), 0.0f);
  EXPECT_GT(std::abs(glm::dot(frozen.transform().rotation(), Quat(1, 0, 0, 0))), 1.0f - 1e-6f);
  EXPECT_NEAR(frozen.transform().position().y, 0.0f, 1e-5f) << "frozen Y: gravity cannot move it";
  // An impulse of 2 on mass 1 gives 2 units per second, about 1 unit in half a second.
  EXPECT_GT(frozen.transform().position().z, 0.5f) << "the free axes still move";
  frozen.set_angular_velocity({3, 3, 3});
  EXPECT_EQ(glm::length(frozen.angular_velocity()), 0.0f) << "set by code, still frozen";
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithFalloffAndNotBeyondItsRadius) {
  const Vec3 blast{0, 0, 0};
  Rigidbody& close = body_box({2, 0, 0});
  Rigidbody& farther = body_box({0, 0, -6});
  Rigidbody& outside = body_box({0, 0, 12});
  for (Rigidbody* rb : {&close, &farther, &outside}) {
    rb->set_use_gravity(false);
    rb->add_explosion_force(50.0f, blast, 10.0f, 0.0f, ForceMode::Impulse);
  }
  // No step has run yet: the impulse shows in the velocity as soon as it is added.
  EXPECT_GT(close.velocity().x, 0.0f);
  EXPECT_NEAR(close.velocity().y, 0.0f, 1e-5f);
  EXPECT_LT(farther.velocity().z, 0.0f);
  // The push falls off linearly with the distance to the body's centre: 50 * (1 - 2 / 10) = 40 for
  // mass 1. The farther body, 6 away, would get 20 by the same rule.
  EXPECT_NEAR(glm::length(close.velocity()), 50.0f * (1.0f - 2.0f / 10.0f), 1e-3f);
  EXPECT_GT(glm::length(close.velocity()), glm::length(farther.velocity()));
  EXPECT_EQ(glm::length(outside.velocity()), 0.0f);

  // The upwards modifier throws bodies up as well as out.
  Rigidbody& lifted = body_box({3, 0, 5});
  lifted.set_use_gravity(false);
  lifted.add_explosion_force(10.0f, blast, 10.0f, 2.0f, ForceMode::VelocityChange);
  EXPECT_GT(lifted.velocity().y, 0.0f);
  EXPECT_GT(lifted.velocity().x, 0.0f);
  run(0.2);
  EXPECT_GT(close.transform().position().x, 2.5f);
  EXPECT_NEAR(outside.transform().position().z, 12.0f, 1e-5f);
}

TEST_F(RigidbodyTest, CodeMovesKinematicAndTeleportsDynamicBodies) {
  Rigidbody& platform = body_box({0, 0, 0}, {4, 0.5f, 4});
  platform.set_is_kinematic(true);
  platform.move_position({0, 0, 10});
  EXPECT_NEAR(platform.transform().position().z, 0.0f, 1e-6f) << "moves in the next step";
  // Long enough for at least one fixed step of 0.02 s, which is when the requested move is carried
  // out.
  run(0.05);
  EXPECT_NEAR(platform.transform().position().z, 10.0f, 1e-5f);
  EXPECT_NEAR(platform.transform().position().y, 0.0f, 1e-6f) << "kinematic bodies ignore gravity";

  Rigidbody& crate = body_box({20, 50, 0});
  run(0.1);
  crate.transform().set_position({0, 3, 10});  // onto the platform, mid-frame
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 10, 10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), &crate) << "hit where the code put it";
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
  // Clears the speed gathered while falling at its old place, as setting the position is not meant
  // to reset it.
  crate.set_velocity({0, 0, 0});
  run(2.0);
  // The platform's half height of 0.25 plus the crate's 0.5 puts the resting centre at 0.75.
  EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.05f) << "lands on the platform";

  // Moving the kinematic body's transform by code carries its collider along.
  platform.transform().set_position({0, 0, 30});
  ASSERT_TRUE(world.raycast({0, 10, 30}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), &platform);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWoken) {
  Rigidbody& rb = body_box({0, 10, 0});
  run(0.1);
  // The body is already falling in mid-air, so holding still from here on can only come from the
  // sleep call.
  rb.sleep();
  EXPECT_TRUE(rb.is_sleeping());
  const float held = rb.transform().position().y;
  run(0.5);
  EXPECT_NEAR(rb.transform().position().y, held, 1e-6f);
  rb.wake();
  EXPECT_FALSE(rb.is_sleeping());
  run(0.5);
  // Half a second of free fall covers about 1.2 units, well over the 0.5 asked for.
  EXPECT_LT(rb.transform().position().y, held - 0.5f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity) {
  Rigidbody& rb = body_box({0, 10, 0});
  run(0.5);
  const Vec3 falling = rb.velocity();
  ASSERT_LT(falling.y, -2.0f);
  rb.set_enabled(false);
  // Read after disabling, so the exact comparison below covers just the time in which the body is
  // off.
  const float y = rb.transform().position().y;
  run(0.5);
  EXPECT_EQ(rb.transform().position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, hit));
  // The collider is still hit but reports no body, since without an enabled Rigidbody it counts as
  // static.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
  rb.set_enabled(true);
  // The speed from before the pause comes back, so the fall goes on instead of starting from rest.
  EXPECT_NEAR(rb.velocity().y, falling.y, 1e-4f);
  run(0.1);
  EXPECT_LT(rb.transform().position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, CompoundBodyTurnsAboutItsCentreOfMass) {
  // A dumbbell whose pivot is at one end: gravity off, spun about Y; the middle must stay.
  Object& o = engine.create_object("dumbbell");
  auto& a = o.add_component<SphereCollider>();
  a.set_center({0, 0, 0});
  auto& b = o.add_component<SphereCollider>();
  b.set_center({4, 0, 0});
  auto& rb = o.add_component<Rigidbody>();
  rb.set_use_gravity(false);
  // Drag would slow the spin, and the angle computed from a constant rate below would no longer
  // fit.
  rb.set_angular_drag(0.0f);
  // Two equal spheres at x = 0 and x = 4 balance at x = 2, away from the object's pivot at 0.
  EXPECT_TRUE(near(rb.world_center_of_mass(), {2, 0, 0}, 1e-4f));
  rb.set_angular_velocity({0, 3.14159265f, 0});
  run(1.0);  // about half a turn
  const float angle = 3.14159265f * static_cast<float>(fixed_steps()) * k_dt;
  const Vec3 pivot = o.transform().position();
  EXPECT_TRUE(near(rb.world_center_of_mass(), {2, 0, 0}, 1e-3f));
  EXPECT_NEAR(glm::length(pivot - Vec3(2, 0, 0)), 2.0f, 1e-3f);
  // The pivot starts 2 to the left of the centre and circles it, so x = 2 - 2cos(angle): 0 at the
  // start and 4 after half a turn.
  EXPECT_NEAR(pivot.x, 2.0f - 2.0f * std::cos(angle), 0.02f) << "the pivot swung round";
  EXPECT_NEAR(pivot.y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DestroyingBodiesAndCollidersMidSimulationIsSafe) {
  box({0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& a = body_box({0, 2, 0});
  Rigidbody& b = body_box({0.2f, 4, 0});
  Object& child = engine.create_object("child", &b.transform());
  // The sphere sits under b's transform, so it becomes part of b's compound body and is later
  // removed from it while b lives on.
  child.add_component<SphereCollider>().set_center({0, 1, 0});
  run(0.6);
  // The lower box goes first, and the simulation runs on at once, so any contact it had with b
  // must not outlive it.
  engine.destroy(a.game_object());
  engine.destroy(*child.get_component<SphereCollider>());
  run(0.3);
  engine.destroy(b);  // the body only: its collider stays, static
  run(0.3);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0.2f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // A unit box resting on the ground has its top at y = 1; the bound leaves a little slack and
  // also accepts a box that stopped higher up.
  EXPECT_GT(hit.point.y, 0.9f);
}

}  // namespace
}  // namespace ih::test
