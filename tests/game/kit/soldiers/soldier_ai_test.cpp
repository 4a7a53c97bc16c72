// How soldiers see, move, take cover and shoot: the attack permission, accuracy by
// distance, hunting round walls, cover that really covers, snipers and team deathmatch.
#include <algorithm>

#include "engine/physics/physics.h"
#include "game/kit/soldiers/soldier_roster.h"
#include "soldier_fixture.h"

namespace ih::test {
namespace {

class SoldierAITest : public SoldierTest {
 protected:
  // The linecast reports whether something was hit, so a clear line is its negation. The mask
  // limits the test to what blocks sight, so other colliders between the two points do not count.
  bool clear_between(const Vec3& a, const Vec3& b) {
    return !world.linecast(a, b, kit_layers::k_sight_blockers);
  }
};

// The target stands 12 m ahead in the open and sight is checked first, so a count of zero shots
// can come from nothing but the withheld permission.
TEST_F(SoldierAITest, NoShotLeavesWhileNotAllowedToAttack) {
  TargetDummy& target = player({0, 0, 12});
  Soldier& s = enemy({0, 0, 0});
  ai(s).IsAllowToAttack = false;
  run(5.0);
  EXPECT_TRUE(ai(s).target_visible()) << "the target is in plain sight";
  EXPECT_EQ(attack(s).shots_fired(), 0);
  EXPECT_EQ(target.hits, 0);
  EXPECT_FALSE(s.AmAttacking) << "not attacking while not allowed";

  // The permission goes by message name, as mission code without a pointer to the AI would send
  // it. The result of 1 shows that one receiver took it; a renamed handler would give another
  // count.
  ASSERT_EQ(s.game_object().send_message("allow_attack", true), 1);
  run(5.0);
  EXPECT_GT(attack(s).shots_fired(), 3) << "the same soldier fires once allowed";
  EXPECT_GT(target.hits, 0);
  EXPECT_TRUE(s.AmAttacking);
  EXPECT_FALSE(target.last.from_player);
  EXPECT_FALSE(target.last.from_companion);
  EXPECT_EQ(target.last.attacker.get(), &s.game_object());

  // What the mission does to stop every attack: clear the flag and disable the AI.
  ai(s).IsAllowToAttack = false;
  ai(s).set_enabled(false);
  // The shots already fired stay in the counter, so the stop is measured against this snapshot and
  // not against zero.
  const int shots = attack(s).shots_fired();
  run(5.0);
  EXPECT_EQ(attack(s).shots_fired(), shots);
}

TEST_F(SoldierAITest, TheAttackComponentCanBeSwitchedOffAlone) {
  TargetDummy& target = player({0, 0, 12});
  Soldier& s = enemy({0, 0, 0});
  // Sight belongs to the AI and firing to the attack component. With the second one off, the
  // soldier must still see the target, and switching it back on must be enough for hits to follow.
  attack(s).set_enabled(false);
  run(5.0);
  EXPECT_TRUE(ai(s).target_visible());
  EXPECT_EQ(target.hits, 0);
  attack(s).set_enabled(true);
  run(5.0);
  EXPECT_GT(target.hits, 0);
}

TEST_F(SoldierAITest, HitChanceFallsWithDistanceAndRisesWhileTheTargetStandsStill) {
  const SoldierAccuracy rifle;
  const SoldierAccuracy sniper = kit_sniper_tuning().accuracy;
  // The time in sight is fixed at 10 seconds in these comparisons, so the settling of the aim
  // plays no part and differences come from distance, stillness or movement.
  auto chance = [](const SoldierAccuracy& a, float distance, float still, bool moving) {
    return SoldierAI::hit_chance(a, distance, 10.0f, still, moving);
  };
  // Starting at 1 makes the first distance check the upper bound of a probability too. The loop
  // accepts equal neighbours, so a flat stretch passes; the comparison of 45 m with 10 m below is
  // what demands a real fall, to under half.
  float previous = 1.0f;
  for (float d : {3.0f, 10.0f, 25.0f, 45.0f, 70.0f}) {
    const float c = chance(rifle, d, 0.0f, false);
    EXPECT_LE(c, previous) << d << " m";
    EXPECT_GT(c, 0.0f);
    previous = c;
  }
  EXPECT_LT(chance(rifle, 45, 0, false), chance(rifle, 10, 0, false) * 0.5f);
  EXPECT_GT(chance(rifle, 30, 3, false), chance(rifle, 30, 0, false));
  EXPECT_GT(chance(rifle, 30, 1.5f, false), chance(rifle, 30, 0, false));
  EXPECT_LT(chance(rifle, 30, 0, true), chance(rifle, 30, 0, false));
  EXPECT_GT(chance(sniper, 100, 0, false), chance(rifle, 100, 0, false)) << "a sniper's rifle reaches";
  EXPECT_LE(chance(sniper, 1, 10, false), 0.95f) << "never certain";
}

TEST_F(SoldierAITest, TheAimSettlesOverTheSecondsTheTargetHasBeenInSight) {
  SoldierAccuracy a;
  a.ramp_seconds = 4.0f;
  a.ramp_from = 0.25f;
  const float settled = SoldierAI::hit_chance(a, 20.0f, 4.0f, 0.0f, false);
  EXPECT_NEAR(SoldierAI::hit_chance(a, 20.0f, 0.0f, 0.0f, false), settled * 0.25f, 1e-5f);
  // The ramp is linear from ramp_from to 1. Halfway, at 2 of 4 seconds, the factor is 0.25 + 0.75
  // * 0.5 = 0.625; past the ramp, as at 30 seconds, it stays at 1.
  EXPECT_NEAR(SoldierAI::hit_chance(a, 20.0f, 2.0f, 0.0f, false), settled * 0.625f, 1e-5f);
  EXPECT_FLOAT_EQ(SoldierAI::hit_chance(a, 20.0f, 30.0f, 0.0f, false), settled);
}

TEST_F(SoldierAITest, NearShootersHitMoreOftenThanFarOnes) {
  float rates[2] = {0, 0};
  const float distances[2] = {6.0f, 44.0f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(distances[i]);
    TargetDummy& target = player({0, 0, distances[i]});
    Soldier& s = enemy({0, 0, 0});
    // The soldier would otherwise change the distance being measured: closer than point_blank it
    // backs away, and a target beyond preferred_max would draw it nearer. With 2 and 60, both 6 m
    // and 44 m lie inside the band.
    ai(s).point_blank = 2.0f;
    ai(s).preferred_max = 60.0f;  // hold the range under test
    run(60.0);
    const int shots = attack(s).shots_fired();
    // The rates are compared as fractions, so a minimum number of shots keeps luck from deciding.
    // With 61 shots one hit moves the rate by less than two percentage points.
    ASSERT_GT(shots, 60);
    rates[i] = static_cast<float>(target.hits) / static_cast<float>(shots);
    // Both go before the next round, and the stepped frame lets their removal take effect. A dummy
    // left at 6 m would be a nearer target, and stand in the line of fire, when the 44 m round
    // starts.
    engine.destroy(target.game_object());
    engine.destroy(s.game_object());
    engine.step_frame();
  }
  EXPECT_GT(rates[0], 0.45f);
  EXPECT_LT(rates[1], rates[0] * 0.6f);
}

// The wall covers x from -6 to 6 and rises to 4 m, so it hides a player straight behind it from a
// soldier at the origin. Eight seconds of patrol must not bring the soldier round its end.
TEST_F(SoldierAITest, AWallHidesThePlayerAndStopsEveryShot) {
  box({0, 2, 6}, {12, 4, 1});
  TargetDummy& target = player({0, 0, 12});
  Soldier& s = enemy({0, 0, 0});
  run(8.0);
  EXPECT_FALSE(ai(s).target_visible());
  EXPECT_EQ(attack(s).shots_fired(), 0);
  EXPECT_EQ(target.hits, 0);
  EXPECT_EQ(ai(s).state(), SoldierState::Patrol) << "never saw anyone";
}

// Yaw 0 faces +Z, towards the player, and yaw 180 faces away. A patrol radius of zero keeps the
// soldiers from turning on a walk, which could bring the player into view by accident.
TEST_F(SoldierAITest, ACalmSentrySeesWhatItFacesOnly) {
  player({0, 0, 10});
  Soldier& away = enemy({-3, 0, 0}, 180.0f);
  Soldier& facing = enemy({3, 0, 0}, 0.0f);
  for (Soldier* s : {&away, &facing}) {
    ai(*s).patrol_radius = 0.0f;
    ai(*s).IsAllowToAttack = false;
  }
  run(3.0);
  EXPECT_FALSE(ai(away).target_visible()) << "the player is behind it";
  EXPECT_EQ(ai(away).state(), SoldierState::Patrol);
  EXPECT_TRUE(ai(facing).target_visible());

  // A shot from behind alerts it: it turns and sees the shooter.
  DamageInfo shot;
  shot.amount = 5;
  shot.from_player = true;
  shot.origin = {0, 1.6f, 10};
  shot.point = away.chest_position();
  // Nothing but the hit tells this soldier where to look: the origin lies at the player's place
  // behind it. The amount is small enough to leave it alive, so it can turn.
  away.take_damage(shot);
  run(1.0);
  EXPECT_TRUE(ai(away).target_visible());
}

TEST_F(SoldierAITest, HuntersFindTheirWayRoundWalls) {
  // A long wall between the hunter and the player, and a building on the way.
  box({0, 2, 0}, {24, 4, 1});
  box({-8, 3, -8}, {6, 6, 6});
  player({0, 0, 14});
  SoldierSettings settings;
  settings.position = {-6, 0, -16};
  settings.hunt_player = true;
  settings.allow_to_attack = false;
  Soldier& hunter = soldier(settings);
  Soldier& patrol = enemy({30, 0, -30}, 180.0f);
  ai(patrol).IsAllowToAttack = false;
  const Vec3 patrol_home = patrol.feet_position();
  bool went_round = false;
  // At 60 frames a second this allows 20 seconds, and it ends early once the player is seen.
  // Positions are tested after each frame, because a check at the end would miss a soldier who cut
  // through a wall on the way.
  for (int frame = 0; frame < 60 * 20 && !ai(hunter).target_visible(); ++frame) {
    engine.step_frame();
    for (const Soldier* s : {&hunter, &patrol}) {
      const Vec3 body = s->feet_position() + Vec3(0, 0.7f, 0);
      ASSERT_FALSE(inside_block(body)) << "frame " << frame << " at " << body.x << ", " << body.z;
    }
    // The wall reaches from x = -12 to 12, so a greater distance from the middle shows that the
    // hunter passed an end of it and did not see the player through it.
    went_round |= std::abs(hunter.feet_position().x) > 12.0f;
  }
  EXPECT_TRUE(went_round) << "round the end of the wall";
  EXPECT_TRUE(ai(hunter).target_visible()) << "and found the player";
  EXPECT_GT(hunter.feet_position().z, -1.0f);
  EXPECT_EQ(ai(patrol).state(), SoldierState::Patrol) << "the player behind its back and the wall";
  EXPECT_LT(glm::length(patrol.feet_position() - patrol_home), ai(patrol).patrol_radius + 1.5f)
      << "a patrol stays near home";
}

TEST_F(SoldierAITest, ASoldierWhoHasNotSeenThePlayerForAWhileGoesLookingForHim) {
  // The player out of sight behind a long wall; two soldiers tuned to search after 5 s, one
  // of them not allowed to attack (the start panel, a death replay), and one that never
  // searches.
  box({0, 2, 10}, {40, 4, 1});
  TargetDummy& target = player({0, 0, 20});
  // Builds a soldier that differs from the default in its search settings: it waits 5 seconds
  // without sight before searching. The sentry below comes from the plain helper and so shows the
  // untuned behaviour.
  auto searcher = [&](const Vec3& at) -> Soldier& {
    SoldierSettings settings;
    settings.position = at;
    SoldierTuning tuning;
    tuning.sight.search_after_seconds = 5.0f;
    tuning.sight.search_spread = 3.0f;
    settings.tuning = tuning;
    return soldier(settings);
  };
  Soldier& seeker = searcher({-4, 0, -10});
  Soldier& held = searcher({4, 0, -10});
  ai(held).IsAllowToAttack = false;
  Soldier& sentry = enemy({12, 0, -10});
  // Four seconds is still short of the 5 second wait, so a soldier already searching here would
  // have ignored its tuning.
  run(4.0);
  for (Soldier* s : {&seeker, &held, &sentry}) EXPECT_EQ(ai(*s).state(), SoldierState::Patrol);

  bool searched = false;
  // The state is sampled per frame because the search ends when the player is found; by the time
  // the first bullet lands, the seeker may be in another state.
  for (int frame = 0; frame < 60 * 40 && target.hits == 0; ++frame) {
    engine.step_frame();
    searched |= ai(seeker).state() == SoldierState::Search;
  }
  EXPECT_TRUE(searched);
  EXPECT_GT(target.hits, 0) << "it found the player round the wall and fought";
  EXPECT_EQ(target.last.attacker.get(), &seeker.game_object());
  EXPECT_NE(ai(held).state(), SoldierState::Search) << "no search while it may not attack";
  EXPECT_EQ(ai(sentry).state(), SoldierState::Patrol) << "an untuned soldier only patrols";

  // Allowed again (a respawn): the search waits its time from that moment.
  run(10.0);
  // Far more than 5 seconds have passed since this soldier was made, yet the wait must start now.
  // So 4 seconds later it may not search, and after 7 it must, unless it has already found the
  // player.
  ai(held).IsAllowToAttack = true;
  run(4.0);
  EXPECT_NE(ai(held).state(), SoldierState::Search);
  run(3.0);
  EXPECT_TRUE(ai(held).state() == SoldierState::Search || ai(held).target_visible());
}

// The crate top is at 1.2 m, below the player's eye at 1.6 m, so it covers a ducked soldier close
// behind it but not a standing one. The test therefore follows hiding and peeking as separate
// states.
TEST_F(SoldierAITest, TakesCoverThatBlocksTheLineAndPeeksOutToShoot) {
  // A low crate wall a few steps to the soldier's side, the player out in the open.
  box({3.5f, 0.6f, 2.0f}, {3.0f, 1.2f, 0.8f});
  TargetDummy& target = player({0, 0, 22});
  Soldier& s = enemy({0, 0, 0});
  ai(s).IsAllowToAttack = true;
  const Vec3 eye_of_player(0, 1.6f, 22);
  bool hid_behind_cover = false;
  bool peeked = false;
  int shots_while_ducked = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    // Read before the frame is stepped, so that a rise afterwards belongs to this very frame and
    // can be set against the state the soldier is in then.
    const int shots = attack(s).shots_fired();
    engine.step_frame();
    ASSERT_FALSE(inside_block(s.feet_position() + Vec3(0, 0.5f, 0)));
    // Both conditions are needed: a soldier in Hide who is not yet crouched may still be on its
    // way, where an open line to the player is no failure.
    if (ai(s).state() == SoldierState::Hide && s.crouched()) {
      hid_behind_cover = true;
      EXPECT_FALSE(clear_between(eye_of_player, s.chest_position())) << "ducked in the open";
      if (attack(s).shots_fired() > shots) ++shots_while_ducked;
    }
    if (ai(s).state() == SoldierState::Peek && ai(s).target_visible()) peeked = true;
  }
  EXPECT_TRUE(hid_behind_cover);
  EXPECT_TRUE(peeked);
  EXPECT_EQ(shots_while_ducked, 0) << "no shooting through the crate";
  EXPECT_GT(target.hits, 0) << "it fights from its cover";
}

TEST_F(SoldierAITest, AtPointBlankItDoesNotStandStill) {
  player({0, 0, 2.5f});
  Soldier& s = enemy({0, 0, 0});
  run(3.0);
  // It starts 2.5 m from the player and has three seconds to open the distance. One metre less
  // than point_blank is accepted, since it need not have finished its retreat.
  EXPECT_GT(glm::length(s.feet_position() - Vec3(0, 0, 2.5f)), ai(s).point_blank - 1.0f)
      << "it backs away from the player";
}

TEST_F(SoldierAITest, SnipersHoldTheirPostAndFireSlowlyAndHard) {
  box({0, 2, -40}, {4, 4, 4});  // the post: a tower top at y = 4
  TargetDummy& target = player({0, 0, 30});
  SoldierSettings s;
  s.is_sniper = true;
  s.position = {0, 4.05f, -40};
  Soldier& sniper = soldier(s);
  // The soldier is placed 5 cm above the tower top, so it gets a second to settle. Taking the post
  // before that would count the drop as movement.
  run(1.0);
  const Vec3 post = sniper.feet_position();
  run(14.0);
  EXPECT_LT(glm::length(sniper.feet_position() - post), 0.2f);
  EXPECT_EQ(ai(sniper).state(), SoldierState::Hold);
  const int shots = attack(sniper).shots_fired();
  EXPECT_GE(shots, 2);
  EXPECT_LE(shots, 4) << "a shot every few seconds";
  ASSERT_GT(target.hits, 0) << "at 70 m a sniper still hits";
  EXPECT_FLOAT_EQ(target.last.amount, attack(sniper).rifle.damage);
  // The ordinary soldier is made in the last check, after the hits and shots have been read, so
  // its presence cannot change them.
  EXPECT_GT(attack(sniper).rifle.damage, attack(enemy({30, 0, -30})).rifle.damage * 3);
}

TEST_F(SoldierAITest, TeamDeathmatchTargets) {
  GameManager::ModeNum = 1;
  player({0, 0, 30});
  // Companion: the nearer enemy hides behind a wall, the visible one is further away.
  box({-20, 2, 5}, {6, 4, 1});
  // The hidden enemy is 8 m away and the visible one about 12.8 m. The line to the latter crosses
  // the wall's depth at x of about -16, just past its end at -17, so choosing by distance alone
  // would pick the wrong enemy.
  Soldier& buddy = companion({-20, 0, 0});
  Soldier& hidden = enemy({-20, 0, 8}, 180.0f);
  Soldier& seen = enemy({-12, 0, 10}, 180.0f);
  // Enemy: a companion nearer than the player.
  Soldier& hunter = enemy({20, 0, 20});
  Soldier& near_buddy = companion({20, 0, 12});
  // Holding fire keeps the targets alive and in place while the choices are read; a death in the
  // first second would change who is nearest.
  for (Soldier* s : {&buddy, &hidden, &seen, &hunter, &near_buddy}) ai(*s).IsAllowToAttack = false;
  run(1.0);
  EXPECT_EQ(ai(buddy).target(), &seen.game_object()) << "the nearest enemy it can see";
  EXPECT_EQ(ai(hunter).target(), &near_buddy.game_object()) << "the nearest of player and companions";

  // Allowed to fight, the companion's bullets hurt the enemy it fights.
  ai(buddy).IsAllowToAttack = true;
  run(10.0);
  EXPECT_LT(seen.hit_points, 100.0f);
  EXPECT_EQ(seen.last_attacker().get(), &buddy.game_object());
}

TEST_F(SoldierAITest, ThinkTicksAreSpreadOverFrames) {
  player({0, 0, 40});
  std::vector<Soldier*> squad;
  for (int i = 0; i < 40; ++i) {
    squad.push_back(&enemy({-30.0f + (i % 10) * 6.0f, 0, -30.0f + (i / 10) * 6.0f}));
  }
  engine.run_frames(30);
  std::vector<int> before(squad.size());
  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // A brain counts as thinking in a frame if its query counter changed, however many queries it
    // made. The counters are copied just before the step so that the difference covers one frame.
    for (size_t i = 0; i < squad.size(); ++i) before[i] = ai(*squad[i]).queries();
    engine.step_frame();
    int thinking = 0;
    for (size_t i = 0; i < squad.size(); ++i) thinking += ai(*squad[i]).queries() != before[i];
    most = std::max(most, thinking);
  }
  // 40 brains at five ticks a second over 60 frames a second: about three and a half a frame.
  EXPECT_LE(most, 8);
  // Without this lower bound, a squad that never thinks would pass the limit above.
  EXPECT_GT(most, 0);
}

TEST_F(SoldierAITest, TheRosterFindsNeighboursWhereTheyStandInJoiningOrder) {
  SoldierRoster& roster = engine.service<SoldierRoster>();
  // Across patch borders and in negative coordinates, made in an order unlike their places.
  Soldier& a = enemy({-0.5f, 0, 0.2f});
  Soldier& b = enemy({0.4f, 0, -0.3f});
  Soldier& far = enemy({6.0f, 0, 6.0f});
  Soldier& c = enemy({-1.9f, 0, -1.9f});
  // The roster may offer soldiers a little outside the radius, so the exact distance is applied
  // here. The order it gives is kept, since joining order is part of what is tested.
  auto near_origin = [&] {
    std::vector<Soldier*> found;
    for (Soldier* s : roster.near({0, 0, 0}, 1.0f)) {
      if (glm::length(s->feet_position()) <= 1.0f) found.push_back(s);
    }
    return found;
  };
  // Distance would give the opposite order: the second soldier is 0.5 m from the origin and the
  // first about 0.54 m.
  EXPECT_EQ(near_origin(), (std::vector<Soldier*>{&a, &b}));
  for (Soldier* s : roster.near({0, 0, 0}, 1.0f)) EXPECT_NE(s, &far) << "too far to be offered";

  far.transform().set_position({0.2f, 0, 0.6f});
  // Changing the transform is followed by telling the roster, which files soldiers by place. The
  // moved soldier keeps its turn in the joining order, so it comes after the two that joined
  // before it.
  roster.moved(far);
  c.transform().set_position({20, 0, 0});
  roster.moved(c);
  EXPECT_EQ(near_origin(), (std::vector<Soldier*>{&a, &b, &far}));
  EXPECT_EQ(roster.near({20, 0, 0}, 1.0f), (std::vector<Soldier*>{&c}));

  b.game_object().set_active(false);
  EXPECT_EQ(near_origin(), (std::vector<Soldier*>{&a, &far})) << "left the roster";
  b.game_object().set_active(true);
  EXPECT_EQ(near_origin(), (std::vector<Soldier*>{&a, &far, &b})) << "joined again, last";
}

}  // namespace
}  // namespace ih::test
