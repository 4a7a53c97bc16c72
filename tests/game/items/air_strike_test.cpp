// The air strike: who gets a missile, how fast it gets there, the view distance while the
// aircraft is out, and the HUD's strike button freed when a strike kills nobody.
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "game/items/MissileMovement.h"
#include "game/items/missile_trail.h"
#include "items_fixture.h"

namespace ih::test {
namespace {

// Counts the MissileMovement components still alive in the engine, so a missile drops out as soon
// as its object is destroyed. The cast keeps comparisons with plain int literals from mixing
// signed and unsigned.
int count_missiles(const Engine& engine) {
  return static_cast<int>(engine.find_objects_of_type<MissileMovement>().size());
}

TEST_F(ItemsTest, OneMissileForEveryActiveEnemyAndNoneForTheRest) {
  Prefs::set(keys::air_strike_count, 3);
  build();
  Soldier& a = soldier({20, 0, 10});
  Soldier& b = soldier({-15, 0, 25});
  Soldier& c = soldier({5, 0, -30});
  Soldier& mate = soldier({22, 0, 12}, true);  // beside an enemy that is blown up
  Soldier& idle = soldier({-30, 0, -20});
  // Switching off the AI is the only thing that sets this soldier apart from the other enemies, so
  // the count of three shows that the strike looks at the AI and not just at the side.
  idle.get_component<SoldierAI>()->set_enabled(false);
  start();

  items->bombard_enemies();
  // Long enough for the launch, yet short enough that no missile has arrived; the count of three
  // below needs both.
  run(0.1);
  // The reference is read again after 5.1 s in all, which works because an aircraft that flies
  // stays out for about 10 s.
  air_strike_movement& strike = *first_aircraft();
  EXPECT_TRUE(strike.ThrowMissilesCalled);
  EXPECT_EQ(strike.missiles_launched, 3);
  EXPECT_EQ(count_missiles(engine), 3) << "all leave in the same frame, one per target";

  run(5.0);
  for (Soldier* enemy : {&a, &b, &c}) EXPECT_TRUE(enemy->is_dead()) << enemy->game_object().name();
  EXPECT_EQ(blasts.size(), 3u) << "three air-strike kills";
  EXPECT_EQ(strike.kills, 3);
  EXPECT_EQ(count_missiles(engine), 0) << "each missile goes with its kill";
  // He stands about 2.8 units from the first enemy (2 in x, 2 in z), so a blast that ignored sides
  // would show in his hit points even if he lived.
  EXPECT_FALSE(mate.is_dead());
  EXPECT_FLOAT_EQ(mate.hit_points, mate.max_hit_points) << "the companion is untouched";
  EXPECT_FALSE(idle.is_dead()) << "an enemy without a working AI gets no missile";
}

TEST_F(ItemsTest, MissileReachesAStillEnemy120UnitsAwayInTwoSeconds) {
  build();
  Soldier& target = soldier({0, 0, 120});
  target.get_component<SoldierAI>()->set_enabled(false);  // the missile needs no brain to aim at
  start();
  Object& missile = *make_missile_prefab().instantiate({0, 0, 0});
  missile.get_component<MissileMovement>()->MyDestObj = target.game_object();
  // 120 units in 2 s is 60 units a second, so 1.95 s of flight gives 117. The tolerance of 1.5
  // units is worth 0.025 s.
  run(1.95);
  EXPECT_FALSE(target.is_dead());
  EXPECT_NEAR(missile.transform().position().z, 117.0f, 1.5f);
  run(0.1);
  EXPECT_TRUE(target.is_dead());
  // Stops the test here when nothing blew up, because the next line reads the first blast.
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(glm::length(blasts[0] - Vec3(0, 0, 120)), 0.0f, 1e-3f);
  EXPECT_EQ(count_missiles(engine), 0);
}

TEST_F(ItemsTest, MissileWhoseTargetVanishedStaysWhereItIs) {
  build();
  Soldier& target = soldier({0, 0, 100});
  start();
  Object& missile = *make_missile_prefab().instantiate({0, 0, 0});
  missile.get_component<MissileMovement>()->MyDestObj = target.game_object();
  run(0.5);
  engine.destroy(target.game_object());
  // This frame lets the removal take effect and the missile meet its lost target before the
  // position is sampled; after that it must not move at all.
  engine.step_frame();
  const Vec3 stopped = missile.transform().position();
  run(2.0);
  EXPECT_EQ(missile.transform().position(), stopped);
  EXPECT_EQ(count_missiles(engine), 1);
  EXPECT_TRUE(blasts.empty());
}

TEST_F(ItemsTest, MissileLeavesATrailBehindIt) {
  build();
  Soldier& target = soldier({0, 0, 150});
  start();
  Object& missile = *make_missile_prefab().instantiate({0, 0, 0});
  missile.get_component<MissileMovement>()->MyDestObj = target.game_object();
  // At 60 units a second the missile has covered about 60 of the 150 units, so it is still flying.
  // A trail that kept every point would be about 60 long and break the upper limit of 40 below.
  run(1.0);
  const auto* line = missile.get_component<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->position_count(), 10);
  EXPECT_EQ(line->positions.front(), missile.transform().position()) << "the head is at the nozzle";
  for (const Vec3& p : line->positions) EXPECT_LE(p.z, missile.transform().position().z);
  EXPECT_GT(line->length(), 15.0f);
  EXPECT_LT(line->length(), 40.0f) << "an old trail fades out instead of growing";
}

struct NoKillCase {
  std::string name;
  bool companion_only;     // else nobody at all
  bool hud_given;          // else the aircraft finds the HUD itself
  // GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
  // raw bytes of the struct.
  friend void PrintTo(const NoKillCase& c, std::ostream* os) { *os << c.name; }
};

class StrikeThatKillsNobody : public ItemsTest, public ::testing::WithParamInterface<NoKillCase> {};

TEST_P(StrikeThatKillsNobody, FreesTheStrikeButtonWhenTheAircraftLeaves) {
  const NoKillCase& c = GetParam();
  Prefs::set(keys::air_strike_count, 2);
  build();
  // Cleared after build() but before the first frame, so the controller has no HUD to hand over.
  // The fixture's own gui pointer still reaches the HUD for the checks.
  if (!c.hud_given) items->gui_script = nullptr;
  if (c.companion_only) soldier({10, 0, 10}, true);
  start();

  gui->AirStrikePressed = true;  // as the HUD's air-strike button sets it
  items->bombard_enemies();
  // 9.9 s and then 0.2 s more bracket the aircraft's 10 s in the air: still out at 9.9, gone at
  // 10.1.
  run(9.9);
  ASSERT_EQ(aircraft().size(), 1u);
  EXPECT_EQ(first_aircraft()->missiles_launched, 0);
  EXPECT_TRUE(gui->AirStrikePressed) << "locked while the aircraft is out";
  run(0.2);
  EXPECT_TRUE(aircraft().empty());
  EXPECT_FALSE(gui->AirStrikePressed);
  EXPECT_EQ(Prefs::get(keys::air_strike_count), 1) << "still paid";
}

INSTANTIATE_TEST_SUITE_P(Cases, StrikeThatKillsNobody,
                         ::testing::Values(NoKillCase{"NoEnemyAtAll", false, true},
                                           NoKillCase{"OnlyACompanion", true, true},
                                           NoKillCase{"HudFoundByTheAircraft", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ItemsTest, StrikeThatKillsLeavesTheButtonToTheBlast) {
  Prefs::set(keys::air_strike_count, 2);
  build();
  soldier({0, 0, 20});
  start();
  gui->AirStrikePressed = true;
  items->bombard_enemies();
  // The aircraft has left, just as in the cases without a kill, but the flag has to stay set:
  // leaving frees the button only when the strike killed nobody.
  run(10.2);
  EXPECT_TRUE(aircraft().empty());
  EXPECT_EQ(blasts.size(), 1u);
  EXPECT_TRUE(gui->AirStrikePressed) << "the wave system re-arms it 4.5 s after the blast";
}

TEST_F(ItemsTest, ViewReachesFarWhileAnyAircraftIsOut) {
  Prefs::set(keys::air_strike_count, 2);
  build();
  start();
  const float before = far_clip();
  // If the camera already had the far value, the checks below would pass without the strike
  // changing anything.
  ASSERT_NE(before, air_strike_movement::k_far_clip_out);
  items->bombard_enemies();
  engine.step_frame();
  EXPECT_EQ(far_clip(), air_strike_movement::k_far_clip_out);
  run(1.0);
  items->bombard_enemies();
  // The first aircraft is now 10.2 s old and the second 9.2 s. The first must not put the view
  // back while the second is out, and the second must not take the widened value for the original
  // one.
  run(9.2);  // the first has gone, the second is still out
  EXPECT_EQ(aircraft().size(), 1u);
  EXPECT_EQ(far_clip(), air_strike_movement::k_far_clip_out);
  run(1.0);
  EXPECT_TRUE(aircraft().empty());
  EXPECT_EQ(far_clip(), before) << "the view distance the camera had before the strike";
}

TEST_F(ItemsTest, AircraftFliesToItsDestinationAndStops) {
  build();
  dest_marker->transform().set_position({-160, 60, 200});  // 200 away: 5 s of flight
  start();
  items->bombard_enemies();
  run(2.5);
  air_strike_movement& strike = *first_aircraft();
  EXPECT_NEAR(glm::length(strike.transform().position() - spawn_marker->transform().position()),
              100.0f, 1.5f);
  // At 40 units a second the aircraft is halfway, 100 of 200 units. Moving the marker now shows
  // that the destination was fixed earlier; after 5.5 s in all it must stand exactly on the old
  // point.
  dest_marker->transform().set_position({0, 0, 0});  // the flight does not follow the marker
  run(3.0);
  EXPECT_EQ(strike.transform().position(), Vec3(-160, 60, 200));
}

struct GroundedCase {
  std::string name;
  bool no_destination;
  bool no_player;
  friend void PrintTo(const GroundedCase& c, std::ostream* os) { *os << c.name; }
};

class GroundedAircraft : public ItemsTest, public ::testing::WithParamInterface<GroundedCase> {};

TEST_P(GroundedAircraft, NeverFliesAndGoesAfterEightSeconds) {
  const GroundedCase& c = GetParam();
  build();
  if (c.no_destination) items->HeliAirStrikeDestPos = nullptr;
  if (c.no_player) player_root->set_tag("Untagged");
  start();
  // A living enemy is present, so zero missiles can only come from the aircraft being grounded and
  // not from a lack of targets.
  soldier({0, 0, 20});
  gui->AirStrikePressed = true;
  items->bombard_enemies();
  run(7.9);
  ASSERT_EQ(aircraft().size(), 1u);
  air_strike_movement& strike = *first_aircraft();
  EXPECT_FALSE(strike.can_move);
  EXPECT_EQ(strike.transform().position(), spawn_marker->transform().position());
  EXPECT_EQ(strike.missiles_launched, 0);
  // Sampled while the aircraft is still out. Without a destination the value must be the same
  // afterwards, which shows that the view had not been widened at this moment.
  const float before = far_clip();
  run(0.2);
  EXPECT_TRUE(aircraft().empty());
  EXPECT_FALSE(gui->AirStrikePressed);
  if (c.no_destination) {
    EXPECT_EQ(far_clip(), before) << "a grounded aircraft without a destination never widened the view";
  } else {
    EXPECT_NE(far_clip(), air_strike_movement::k_far_clip_out) << "the view is put back";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundedAircraft,
                         ::testing::Values(GroundedCase{"NoDestination", true, false},
                                           GroundedCase{"NoPlayer", false, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ih::test
