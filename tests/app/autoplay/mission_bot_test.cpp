// The autoplay bot against what stalled the demo: the last enemy a sniper up on a roof, on
// every sniper post of every map that has snipers, and a soldier on the ground behind a wall.
// The bot plays through the input model only, as in the demo.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/mission_bot.h"
#include "game/state/pref_keys.h"
#include "tests/game/mission/mission_fixture.h"

namespace ih::test {
namespace {

/// Mission 1 on `map` with only `last` left of its wave once the wave's own soldiers are shot.
struct LastEnemyRig : MissionRig {
  explicit LastEnemyRig(int map) {
    GameManager::level_no = 1;
    Prefs::set(keys::PlayerLives, 50);  // the fight is about finding him, not about surviving
    open_shipped_mission(map);
  }

  /// Starts play with `enemy` the wave's last soldier; false when the mission did not open.
  Soldier* start_with_last(const Prefab& prefab, const Vec3& at) {
    if (!starter) return nullptr;
    starter->start_the_game();
    engine.step_frame();
    Object* o = prefab.instantiate(at);
    if (!o) return nullptr;
    waves->EnemySpawned.emplace_back(o);
    ++waves->TotalEnemiesSpawned;
    waves->MakeEneiesAllowAttack();
    for (Soldier* s : live_enemies()) {
      if (&s->game_object() != o) shoot_dead(*s);
    }
    return o->get_component<Soldier>();
  }

  /// Lets the bot play until the mission ends or `seconds` pass; true when it was won.
  bool bot_wins_within(double seconds) {
    MissionBot bot;
    const double until = engine.time().time() + seconds;
    while (engine.time().time() < until && !gui->is_game_ended) {
      bot.drive(engine, engine.input());
      engine.step_frame();
    }
    return gui->is_game_ended && gui->game_status;
  }
};

TEST(MissionBotTest, ReachesAndKillsASniperOnEveryPost) {
  const auto maps = EnvironmentCatalog::load(IRONHOLLOW_SOURCE_DIR "/data");
  ASSERT_TRUE(maps) << maps.error;
  for (int map : {1, 2}) {
    const MapSpec* spec = maps->find(map);
    ASSERT_NE(spec, nullptr);
    ASSERT_TRUE(spec->snipers_allowed);
    for (size_t post = 0; post < spec->sniper.size(); ++post) {
      SCOPED_TRACE(spec->id + " sniper post " + std::to_string(post));
      LastEnemyRig rig(map);
      Soldier* sniper = rig.start_with_last(rig.waves->SniperEnemy, spec->sniper[post].position);
      ASSERT_NE(sniper, nullptr);
      EXPECT_TRUE(rig.bot_wins_within(240.0)) << "the sniper is still up there";
    }
  }
}

TEST(MissionBotTest, WalksRoundAWallToASoldierWhoCannotSeeIt) {
  // Desert compound: the player against the middle of the wall at z = 18 and a sentry right
  // behind it who keeps his spot, as in the demo run that stopped with both 8 m apart.
  LastEnemyRig rig(1);
  Soldier* sentry = rig.start_with_last(rig.waves->EnemyToSpawn, {11.0f, 0.0f, 21.5f});
  ASSERT_NE(sentry, nullptr);
  SoldierAI& brain = *sentry->get_component<SoldierAI>();
  brain.patrol_radius = 0.0f;
  brain.sight.search_after_seconds = 0.0f;  // it is the bot that must go round
  rig.player->transform().set_position({11.0f, 0.0f, 15.5f});
  EXPECT_TRUE(rig.bot_wins_within(120.0));
}

}  // namespace
}  // namespace ih::test
