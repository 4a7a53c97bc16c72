// The straight-flying rocket's removal and arrival rules, and the gift panel's crate.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/GiftPanelController.h"
#include "game/items/RocketMovementController.h"
#include "game/items/ScifiCrate.h"
#include "game/kit/weapons/explosion.h"
#include "game/kit/weapons/explosive_barrel.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

// Shared set-up for the rocket tests. Each rocket is handed out as a Ref, which turns false once
// the object is destroyed, so a test can ask whether the rocket still exists without touching a
// dead object.
class RocketTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  GameSetUp game_set_up{engine};

  /// A rocket at the origin with its flame child and charge, aimed as the scene would aim it.
  Ref<Object> fire(const Vec3& target, Object* target_object) {
    // Holds back the waking of the components until the function returns, so the flight finds its
    // target already set. Without it the rocket would wake with no target, the case that removes
    // it at once.
    CreationBatch batch(engine);
    Object& rocket = engine.create_object("Rocket");
    rocket.add_component<MeshRenderer>();
    engine.create_object("Flame", &rocket.transform());
    rocket.add_component<ExplosiveBarrel>();
    auto& flight = rocket.add_component<RocketMovementController>();
    flight.target = target;
    if (target_object) flight.target_object = *target_object;
    return rocket;
  }

  Object& thing(const std::string& tag, const Vec3& at) {
    Object& o = engine.create_object("Target");
    o.set_tag(tag);
    o.transform().set_position(at);
    return o;
  }

  // Looks for an Explosion that exists now, so it has to be asked soon after the arrival and not
  // long after the effect may have ended.
  bool exploded() const { return engine.find_object_of_type<Explosion>() != nullptr; }
};

TEST_F(RocketTest, WithoutATargetItIsRemovedAtOnce) {
  Ref<Object> rocket = fire({0, 0, 0}, nullptr);
  engine.step_frame();
  EXPECT_FALSE(rocket);
  EXPECT_FALSE(exploded());
}

TEST_F(RocketTest, IsRemovedAfterTwoSecondsWhetherItArrivedOrNot) {
  Object& rock = thing("Untagged", {0, 0, 30});
  Ref<Object> arriving = fire({0, 0, 30}, &rock);     // there after 0.6 s, nothing to blow up
  Ref<Object> far = fire({0, 0, 500}, nullptr);       // never gets there
  // The flight speed is 50 units a second: 30 units take 0.6 s, while after 1.9 s the far rocket
  // has covered 95 of its 500. The first one then waits at its target, so both are removed by the
  // same two-second limit.
  engine.advance(1.9);
  ASSERT_TRUE(arriving);
  ASSERT_TRUE(far);
  EXPECT_EQ(arriving->transform().position(), Vec3(0, 0, 30));
  EXPECT_NEAR(far->transform().position().z, 95.0f, 1.0f) << "50 units a second";
  EXPECT_GT(glm::dot(far->transform().forward(), Vec3(0, 0, 1)), 0.999f) << "it looks at its target";
  engine.advance(0.2);
  EXPECT_FALSE(arriving);
  EXPECT_FALSE(far);
  EXPECT_FALSE(exploded());
}

class RocketArrival : public RocketTest,
                      public ::testing::WithParamInterface<std::pair<std::string, bool>> {};

TEST_P(RocketArrival, BlowsUpOnBodiesGroundAndEnemySoldiers) {
  const auto& [tag, child_of_enemy] = GetParam();
  Object& target = thing(tag, {0, 0, 10});
  if (child_of_enemy) {
    // The target itself is tagged Untagged in this case, so only the tag of its parent can set off
    // the charge.
    Object& squad = thing("enemy_soldier", {0, 0, 10});
    target.transform().set_parent(&squad.transform());
  }
  Ref<Object> rocket = fire({0, 0, 10}, &target);
  engine.advance(0.15);  // 7.5 units: on its way
  ASSERT_TRUE(rocket);
  EXPECT_FALSE(exploded());
  EXPECT_TRUE(rocket->get_component<MeshRenderer>()->enabled());
  // Makes 0.25 s in all, past the arrival at 0.2 s (10 units at 50 a second) but far from the
  // two-second limit, so the removal checked below comes from the charge.
  engine.advance(0.1);
  EXPECT_TRUE(exploded());
  EXPECT_FALSE(rocket) << "the charge takes the rocket with it";
}

INSTANTIATE_TEST_SUITE_P(Targets, RocketArrival,
                         ::testing::Values(std::pair{std::string("Flesh"), false},
                                           std::pair{std::string("Dirt"), false},
                                           std::pair{std::string("Untagged"), true}),
                         [](const auto& info) {
                           // The third case carries the plain tag Untagged, which would say
                           // nothing in a test name, so it is named after what its parent is.
                           return info.param.second ? std::string("EnemySoldierRoot") : info.param.first;
                         });

// Follows one timeline: the panel opens at 0, hands over to the crate's animation at 1.5 s, and
// the contents show 1 s later, at 2.5 s. The checks fall at 1.4, 1.6 and 2.6 s.
TEST(GiftPanel, OpensTheCrateAfterItsDelayAndTheCrateRevealsItsContents) {
  Engine engine{EngineOptions::quiet()};
  Object& panel = engine.create_object("GiftWeaponPanel");
  panel.set_active(false);
  Animator& entry = panel.add_component<Animator>();
  Object& crate = engine.create_object("Crate", &panel.transform());
  crate.set_active(false);
  Animator& opening = crate.add_component<Animator>();
  opening.set_enabled(false);
  Object& gun = engine.create_object("GiftGun", &crate.transform());
  gun.set_active(false);
  auto& contents = crate.add_component<ScifiCrate>();
  contents.objs = {Ref<Object>(gun), Ref<Object>()};  // a lost entry is skipped
  contents.open_seconds = 1.0f;
  auto& gift = panel.add_component<GiftPanelController>();
  gift.Crate = crate;
  gift.time = 1.5f;

  // Comes after all fields are set, because switching the panel on is what starts the sequence.
  panel.set_active(true);
  EXPECT_TRUE(crate.active_self()) << "the crate shows with the panel";
  engine.advance(1.4);
  EXPECT_TRUE(entry.enabled());
  EXPECT_FALSE(opening.enabled());
  engine.advance(0.2);
  EXPECT_FALSE(entry.enabled()) << "the panel's entry animation hands over";
  EXPECT_TRUE(opening.enabled());
  EXPECT_FALSE(gun.active_self());
  engine.advance(1.0);
  EXPECT_TRUE(gun.active_self()) << "revealed when the opening has played";
}

}  // namespace
}  // namespace ih::test
