// The wave system: the campaign's distance filter and point choice, snipers, the level table's
// edges, wave after wave to the win, the team-deathmatch squad and its replacements, the
// air-strike re-arm and the kit hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/kit/kit_events.h"
#include "game/mission/CameraShake.h"
#include "tests/game/mission/mission_fixture.h"

namespace ih::test {
namespace {

// Plays whole missions through the wave system and checks who spawns, where, and what each death
// leads to. A test describes spawn points in a Layout and waves in a level table; open_mission
// builds both and spawns the first enemies, start_the_game lets them attack, and shoot_dead drives
// the game on to a new wave, a replacement or the end. The mode, the mission number and the kill
// counts are static members of GameManager, so mode and mission are set before open_mission reads
// them. Tests that loop over cases give each one its own MissionRig.
float distance_from_origin(const Object& o) { return glm::length(o.transform().position()); }

// An emptied reference becomes -1, which no real distance can equal, so the result keeps the
// list's length and order and a lost object shows up in the comparison.
std::vector<float> distances(const std::vector<Ref<Object>>& list) {
  std::vector<float> out;
  for (const Ref<Object>& r : list) out.push_back(r ? distance_from_origin(*r) : -1.0f);
  return out;
}

class WaveTest : public MissionFixture {
 protected:
  /// Spawns wave 1 of mission 1 again, around a marker at the origin.
  void spawn_around_origin() {
    // Opening the mission has already spawned wave 1 around the player. Setting the count back to
    // 0 makes the next call spawn wave 1 again, this time measured from the marker, so that the
    // expected distances are plain numbers.
    waves->WaveSpawned = 0;
    Object& origin = marker("Reference", {0, 0, 0});
    waves->CheckDistanceAndSpawnEnemyNew(&origin);
  }
  int snipers_alive() const {
    int n = 0;
    for (Soldier* s : live_enemies()) n += s->IsSniper ? 1 : 0;
    return n;
  }
};

// ---- Campaign: the distance filter and the choice of points ----------------------------------------

struct FilterCase {
  // The expected spawn count is the number wanted, limited to the points that pass and never below
  // one: 5 wanted with 3 passing gives 3, and 0 wanted with 2 passing gives 1.
  const char* name;
  float min_distance;
  float max_distance;
  int wanted;
  std::vector<float> passing;  // distances of the points that pass, in list order
  int spawned;
};

class DistanceFilterTest : public WaveTest, public ::testing::WithParamInterface<FilterCase> {};

// Which of the passing points are used is left open, so the test checks that an enemy stands on
// one of them and that no two share one. The layout gives every point a different distance from
// the origin, which lets the distance alone identify the point.
TEST_P(DistanceFilterTest, PassesTheBandAndSpawnsOnDistinctPoints) {
  const FilterCase& c = GetParam();
  Layout layout;
  layout.campaign = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {60, 0, 0}, {61, 0, 0}};
  open_mission(layout, {{{Waves{c.wanted, 0}}, c.min_distance, c.max_distance}});
  spawn_around_origin();

  EXPECT_EQ(distances(waves->SlectedPoints), c.passing);
  EXPECT_EQ(waves->TotalEnemiesSpawned, c.spawned);
  // The spawn list must hold this wave only; the enemies spawned when the mission opened may not
  // remain in it. This is an ASSERT because the loop below relies on the list being the right one.
  ASSERT_EQ(static_cast<int>(waves->EnemySpawned.size()), c.spawned);
  std::set<float> used;
  for (const Ref<Object>& enemy : waves->EnemySpawned) {
    ASSERT_TRUE(enemy);
    const float d = distance_from_origin(*enemy);
    EXPECT_NE(std::find(c.passing.begin(), c.passing.end(), d), c.passing.end()) << "enemy at " << d << " m";
    used.insert(d);
    // Enemies come in with no rotation.
    EXPECT_NEAR(enemy->transform().euler_angles().y, 0.0f, 1e-3f);
  }
  EXPECT_EQ(static_cast<int>(used.size()), c.spawned) << "two enemies on one point";
}

// The points at 60 and 61 m test the upper edge from both sides: with a maximum of 60 the first
// passes and the second does not. A maximum of 0 switches the upper bound off instead of rejecting
// everything. The names become parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bands, DistanceFilterTest,
    ::testing::Values(
        FilterCase{"BothBoundsInclusive", 20, 60, 5, {20, 60}, 2},
        FilterCase{"NoBoundsTakesEveryPointEvenUnderfoot", 0, 0, 5, {0, 10, 20, 60, 61}, 5},
        FilterCase{"MaxZeroIsNoUpperBound", 20, 0, 1, {20, 60, 61}, 1},
        FilterCase{"MoreWantedThanPassingUsesThemAll", 15, 0, 5, {20, 60, 61}, 3},
        FilterCase{"FewerWantedThanPassing", 0, 0, 2, {0, 10, 20, 60, 61}, 2},
        FilterCase{"NoneWantedStillSpawnsOne", 20, 60, 0, {20, 60}, 1}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(WaveTest, ABandWithNoPointFallsBackToThePointsNearestIt) {
  Layout layout;
  layout.campaign = {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}, {80, 0, 0}};
  open_mission(layout, {{{Waves{2, 0}}, 40, 60}});
  spawn_around_origin();

  // 30 m lies 10 m short of the band and 80 m 20 m beyond it; 10 m and 0 m are farther off.
  std::vector<float> chosen = distances(waves->FilteredPoints);
  // Sorted because the order of the fallback points is not part of what is promised; only the
  // choice of the two is.
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<float>{30, 80}));
  EXPECT_EQ(waves->TotalEnemiesSpawned, 2);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "nearest the band"));
}

// The second number in Waves asks for snipers. All sniper points lie 6 m up and all campaign
// points at height 0, so the height check proves that a sniper did not take an ordinary point.
// Where snipers are not allowed the two asked for are dropped, not replaced by ordinary soldiers:
// the total is 1, not 3.
TEST_F(WaveTest, SnipersComeOnSniperPointsOnlyWhereTheEnvironmentAllowsThem) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    MissionRig rig;
    Layout layout;
    layout.campaign = {{0, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    layout.snipers = {{0, 6, 50}, {0, 6, -50}, {50, 6, 0}};
    layout.snipers_allowed = allowed;
    rig.open_mission(layout, {{{Waves{1, 2}}, 0, 0}});
    int snipers = 0;
    std::set<const Object*> posts;
    for (Soldier* s : rig.live_enemies()) {
      if (!s->IsSniper) continue;
      ++snipers;
      posts.insert(&s->game_object());
      EXPECT_NEAR(s->transform().position().y, 6.0f, 1e-4f);
    }
    EXPECT_EQ(snipers, allowed ? 2 : 0);
    EXPECT_EQ(static_cast<int>(posts.size()), snipers);
    EXPECT_EQ(rig.waves->TotalEnemiesSpawned, 1 + snipers);
  }
}

// The two missions spawn 1 and 3 enemies, so the count tells which one was played. Numbers start
// at 1: 7 lies past the end and plays mission 2, while 0 and -4 lie before the start and play
// mission 1.
TEST_F(WaveTest, AMissionNumberOutsideTheTablePlaysTheNearestDefinedMission) {
  struct Case {
    int level_no;
    int enemies;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{7, 3}, Case{0, 1}, Case{-4, 1}}) {
    SCOPED_TRACE("level_no " + std::to_string(c.level_no));
    MissionRig rig;
    // Set after the rig is built and before the mission opens, since opening it already spawns the
    // first wave from the chosen table row.
    GameManager::level_no = c.level_no;
    Layout layout;
    layout.campaign = {{0, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
    rig.open_mission(layout, {{{Waves{1, 0}}, 0, 0}, {{Waves{3, 0}}, 0, 0}});
    EXPECT_EQ(rig.waves->TotalEnemiesSpawned, c.enemies);
  }
}

TEST_F(WaveTest, AMissionOutsideTheTableSaysSoOnceNotAtEveryWave) {
  GameManager::level_no = 9;
  Layout layout;
  for (int i = 0; i < 4; ++i) layout.campaign.push_back({i * 12.0f, 0, 0});
  open_mission(layout, {{{Waves{1, 0}, Waves{1, 0}, Waves{1, 0}}, 0, 0}});
  starter->start_the_game();
  // Each wave is a single soldier, so one kill clears it and brings the next. Two kills take the
  // mission to wave 3, which means the mission number has been looked up for three waves.
  for (int wave = 0; wave < 2; ++wave) shoot_dead(*live_enemies().at(0));
  ASSERT_EQ(waves->WaveSpawned, 3);
  const auto& lines = engine.log().lines();
  // Lines are counted rather than merely searched for, because a warning repeated at every wave
  // would also satisfy a plain contains check.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text.find("is not in the level table") != std::string::npos; }),
            1);
}

TEST_F(WaveTest, EachClearedWaveBringsTheNextAroundThePlayerAndTheLastOneWins) {
  Layout layout;
  for (int i = 0; i < 6; ++i) layout.campaign.push_back({i * 12.0f, 0, 0});
  open_mission(layout, {{{Waves{2, 0}, Waves{3, 0}}, 0, 0}});
  EXPECT_EQ(waves->WaveSpawned, 1);
  ASSERT_EQ(live_enemies().size(), 2u);
  // The first wave waits for the start of play.
  for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);
  starter->start_the_game();
  for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);

  shoot_dead(*live_enemies()[0]);
  EXPECT_EQ(waves->WaveSpawned, 1) << "a wave with a soldier left is not over";
  // The total drops with each death, so it is the number of the wave's enemies still standing, not
  // a running sum. The next wave comes when it reaches zero.
  EXPECT_EQ(waves->TotalEnemiesSpawned, 1);
  // The live list is built afresh by each call, so index 0 is now the second soldier of the wave.
  shoot_dead(*live_enemies()[0]);
  EXPECT_EQ(waves->WaveSpawned, 2);
  ASSERT_EQ(live_enemies().size(), 3u);
  // Later waves may attack at once.
  for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);
  EXPECT_FALSE(gui->is_game_ended);

  while (!live_enemies().empty()) shoot_dead(*live_enemies()[0]);
  // The 2 soldiers of the first wave and the 3 of the second. The kill counts run across waves,
  // unlike the wave's own total.
  EXPECT_EQ(GameManager::soldier_killed, 5);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 5);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
}

TEST_F(WaveTest, AWaveWithNoPointAtAllIsSkippedInsteadOfWaitingForever) {
  Layout layout;
  layout.campaign = {{0, 0, 0}, {20, 0, 0}};
  open_mission(layout, {{{Waves{1, 0}, Waves{1, 0}}, 0, 0}});
  // Cleared only after the first wave has spawned, so that the next one finds nothing. No death
  // can then report that wave as cleared, so the wave system has to pass over it by itself; as it
  // is the last one, the mission ends.
  starter->SpawningPoints.clear();  // the environment lost its points
  shoot_dead(*live_enemies().at(0));
  EXPECT_EQ(waves->WaveSpawned, 2);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "found no spawn point"));
}

// ---- Team deathmatch ----------------------------------------------------------------------------

Layout tdm_layout(bool snipers_allowed, int enemy_points = 6) {
  Layout layout;
  layout.tdm_player = {{-150, 0, 0}, {-150, 0, 4}, {-150, 0, 8}, {-150, 0, 12}, {-150, 0, 16}};
  // The enemy points stand 4 m apart and 300 m from the player's side. Their number is a parameter
  // so that a test can offer fewer points than the squad needs.
  for (int i = 0; i < enemy_points; ++i) layout.tdm_enemy.push_back({150, 0, i * 4.0f});
  layout.snipers = {{150, 6, -30}, {150, 6, 30}};
  layout.snipers_allowed = snipers_allowed;
  layout.campaign = {{0, 0, 0}};
  return layout;
}

// The squad stays at four in both cases: an allowed sniper takes the place of an ordinary soldier
// and is not a fifth one.
TEST_F(WaveTest, TheOpeningSquadIsFourOnDistinctPoints) {
  for (const bool snipers : {false, true}) {
    SCOPED_TRACE(snipers ? "snipers allowed" : "no snipers");
    MissionRig rig;
    GameManager::ModeNum = 1;
    rig.open_mission(tdm_layout(snipers), {{{Waves{1, 0}}, 0, 0}});
    const std::vector<Soldier*> squad = rig.live_enemies();
    ASSERT_EQ(squad.size(), 4u);
    EXPECT_EQ(rig.waves->TotalEnemiesSpawned, 4);
    int sniper_count = 0;
    // Places are compared by x and z alone. That is enough to tell all points apart: the enemy
    // points have z from 0 to 20, and the sniper points have z of -30 and 30.
    std::set<std::pair<float, float>> places;
    for (Soldier* s : squad) {
      sniper_count += s->IsSniper ? 1 : 0;
      places.insert({s->transform().position().x, s->transform().position().z});
    }
    EXPECT_EQ(sniper_count, snipers ? 1 : 0);
    EXPECT_EQ(places.size(), 4u);
  }
}

// With 2 points for a squad of 4, a search that kept looking for unused points would never end.
// The squad is cut to the points there are, and an error is logged.
TEST_F(WaveTest, TooFewEnemyPointsGiveASmallerSquadAndNoHang) {
  GameManager::ModeNum = 1;
  open_mission(tdm_layout(false, 2), {{{Waves{1, 0}}, 0, 0}});
  EXPECT_EQ(live_enemies().size(), 2u);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "distinct team-deathmatch enemy points"));
}

TEST_F(WaveTest, ASniperIsReplacedByASniperAndAnAssaultSoldierByAProtectedOne) {
  GameManager::ModeNum = 1;
  open_mission(tdm_layout(true), {{{Waves{1, 0}}, 0, 0}});
  // Returns the first living soldier of the wanted kind, or null. It has to be called again after
  // a death, because the soldier found earlier is no longer among the living.
  auto find = [&](bool sniper) -> Soldier* {
    for (Soldier* s : live_enemies()) {
      if (s->IsSniper == sniper) return s;
    }
    return nullptr;
  };
  Soldier* sniper = find(true);
  ASSERT_NE(sniper, nullptr);
  shoot_dead(*sniper);
  // The squad had one sniper and he has just died, so a count of one can only be the replacement.
  EXPECT_EQ(snipers_alive(), 1);
  Soldier* new_sniper = find(true);
  ASSERT_NE(new_sniper, nullptr);
  EXPECT_NEAR(new_sniper->transform().position().y, 6.0f, 1e-4f);
  EXPECT_TRUE(new_sniper->HuntPlayer);
  EXPECT_TRUE(new_sniper->get_component<SoldierAI>()->IsAllowToAttack);

  Soldier* assault = find(false);
  ASSERT_NE(assault, nullptr);
  shoot_dead(*assault);
  ASSERT_EQ(live_enemies().size(), 4u);
  // Replacements are added at the end of the spawn list, so the last entry is the soldier who has
  // just come in. The live list could not tell him from the older assault soldiers.
  Object* newest = waves->EnemySpawned.back().get();
  ASSERT_NE(newest, nullptr);
  Soldier* replacement = newest->get_component<Soldier>();
  EXPECT_FALSE(replacement->IsSniper);
  EXPECT_FALSE(replacement->CanGetDamage);
  EXPECT_TRUE(replacement->CanBlink);
  EXPECT_TRUE(replacement->HuntPlayer);
  EXPECT_TRUE(replacement->get_component<SoldierAI>()->IsAllowToAttack);
  // Protected: a shot does nothing while it blinks.
  DamageInfo shot;
  shot.amount = 1000;
  shot.from_player = true;
  replacement->take_damage(shot);
  EXPECT_FALSE(replacement->is_dead());
  // The sniper and the assault soldier. The shot at the blinking replacement must not be counted.
  EXPECT_EQ(GameManager::soldier_killed, 2);
}

// Replacement stops exactly at the winning kill. Up to then the squad is back at four before the
// next shot, with no frame stepped in between by the test itself.
TEST_F(WaveTest, TheFortiethEnemyKillWinsAndEveryEarlierOneIsReplaced) {
  GameManager::ModeNum = 1;
  open_mission(tdm_layout(false), {{{Waves{1, 0}}, 0, 0}});
  starter->start_the_game();
  for (int kill = 1; kill <= GameManager::EnemiesTdm; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::vector<Soldier*> alive = live_enemies();
    ASSERT_EQ(alive.size(), 4u);
    // The remainder moves the shot around the squad, taking index 1, 2, 3, 0 and so on, so that
    // older soldiers and recent replacements both get killed.
    shoot_dead(*alive[static_cast<size_t>(kill) % alive.size()]);
    EXPECT_EQ(GameManager::soldier_killed, kill);
    if (kill < GameManager::EnemiesTdm) {
      EXPECT_FALSE(gui->is_game_ended);
    }
  }
  EXPECT_EQ(live_enemies().size(), 3u) << "the 40th kill brings no replacement";
  // Dead soldiers keep their entries, so the list holds the 4 of the opening squad and 39
  // replacements, 43 in all.
  EXPECT_EQ(waves->EnemySpawned.size(), static_cast<size_t>(4 + GameManager::EnemiesTdm - 1));
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
}

// ---- Permission to attack -------------------------------------------------------------------------

TEST_F(WaveTest, AttackSwitchesSkipRemovedEnemiesAndHalfTheSquadHunts) {
  GameManager::ModeNum = 1;
  open_mission(tdm_layout(false), {{{Waves{1, 0}}, 0, 0}});
  waves->StartAllEnemiesHuntPlayer();
  std::vector<bool> hunting;
  for (const Ref<Object>& r : waves->EnemySpawned) hunting.push_back(r->get_component<Soldier>()->HuntPlayer);
  // The first half of the spawn list hunts: two out of four, in list order.
  EXPECT_EQ(hunting, (std::vector<bool>{true, true, false, false}));

  engine.destroy(*waves->EnemySpawned[0]);
  // After this frame the destroyed object is gone and its reference reads as empty, but its slot
  // stays in the list. The switches below walk that list and must step over the empty entry.
  engine.step_frame();
  ASSERT_FALSE(waves->EnemySpawned[0]);
  waves->MakeEneiesAllowAttack();
  for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);
  waves->StopAllEnemies();
  for (Soldier* s : live_enemies()) EXPECT_FALSE(s->get_component<SoldierAI>()->IsAllowToAttack);
  waves->StartAllEnemies();
  for (Soldier* s : live_enemies()) EXPECT_TRUE(s->get_component<SoldierAI>()->IsAllowToAttack);

  // Only this soldier is marked, so the list that comes back must hold him and leave out both the
  // other living soldiers and the empty slot.
  live_enemies()[0]->AmAttacking = true;
  const std::vector<Ref<Object>> attacking = waves->GiveAttackingEnemies();
  ASSERT_EQ(attacking.size(), 1u);
  EXPECT_EQ(attacking[0].get(), &live_enemies()[0]->game_object());
}

// ---- Air strike, hints and hooks ------------------------------------------------------------------

TEST_F(WaveTest, TheAirStrikeWorksAgainFourAndAHalfSecondsAfterTheFirstBlast) {
  // Two groups of four points lie about 300 m apart. The player takes one of the points, so the
  // minimum of 100 m rules out the rest of his group, at most 9 m away, and leaves the four far
  // points for the three enemies.
  Layout layout;
  for (int i = 0; i < 4; ++i) layout.campaign.push_back({-150.0f + i * 3.0f, 0, 0});
  for (int i = 0; i < 4; ++i) layout.campaign.push_back({150.0f + i * 3.0f, 0, 0});
  open_mission(layout, {{{Waves{3, 0}}, 100, 0}});
  starter->start_the_game();
  ASSERT_EQ(live_enemies().size(), 3u);

  gui->AirStrikePressed = true;
  // Taken before the first blast, so that all later times in the test are measured from it.
  const double first = engine.time().time_precise();
  live_enemies()[0]->DieWithAirStrike();
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  CameraShake* shake = cam->game_object().get_component<CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->enabled());

  run_seconds(2.0);
  live_enemies()[0]->DieWithAirStrike();
  // Runs up to a moment counted from the first blast instead of for a length of time, so the
  // rounding of one run to whole frames does not add to the next.
  auto run_until = [&](double t) { run_seconds(first + t - engine.time().time_precise()); };
  run_until(4.4);
  EXPECT_TRUE(gui->AirStrikePressed) << "cleared before 4.5 s";
  run_until(4.56);
  EXPECT_FALSE(gui->AirStrikePressed);

  // The second blast's own call clears the flag again at 6.5 s.
  gui->AirStrikePressed = true;
  run_until(6.4);
  EXPECT_TRUE(gui->AirStrikePressed);
  run_until(6.56);
  EXPECT_FALSE(gui->AirStrikePressed);
  EXPECT_FALSE(shake->enabled()) << "the shake ends on its own";
}

TEST_F(WaveTest, TheFirstScopeUseSwapsTheHintsAndTheHooksGoWithTheWaveSystem) {
  Layout layout;
  layout.campaign = {{0, 0, 0}, {30, 0, 0}};
  open_mission(layout, {{{Waves{1, 0}}, 0, 0}});
  Object& zoom_hint = engine.create_object("ZoomHint");
  Object& knife_hint = engine.create_object("KnifeKillHint");
  knife_hint.set_active(false);
  waves->ZoomHint = Ref<Object>(zoom_hint);
  waves->KnifeKillHint = Ref<Object>(knife_hint);

  KitEvents& events = engine.service<KitEvents>();
  events.notify_scope_first_used();
  EXPECT_FALSE(zoom_hint.active_self());
  EXPECT_TRUE(knife_hint.active_self());

  // The event service belongs to the engine and outlives the wave system. A hook left behind would
  // call into a destroyed component at the next event, so the wave system has to take back its own
  // hooks and leave those that others have set.
  engine.destroy(waves->game_object());
  engine.step_frame();
  EXPECT_FALSE(events.enemy_died);
  EXPECT_FALSE(events.scope_first_used);
  EXPECT_FALSE(events.air_strike_blast);
  EXPECT_TRUE(events.player_died) << "the manager's hook stays";
}

}  // namespace
}  // namespace ih::test
