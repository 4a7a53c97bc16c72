// The autoplay bot in the whole mission scene, with the local ad network, against the long
// demo run that never ended: the last enemy a sniper on the desert's east roof, the player
// inside the compound where only the sniper's head shows over the wall, so every round hits
// the wall, and the pistol spent. The ammunition offer the knife brings up covers the HUD's
// keys, so a bot that ignores it can never call the air strike it keeps trying: it must
// answer the offer and fight on.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/mission_bot.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/GameManager.h"
#include "game/mission/game_starter.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih::test {
namespace {

constexpr int k_desert = 0;                 // the starter's environment index of map 1
const Vec3 k_sniper_post{38.0f, 5.0f, 14.0f};
const Vec3 k_behind_the_wall{-2.4f, 0.0f, 18.0f};

class MissionBotStalemateTest : public GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    boot_to_menu_with_ads();
    if (HasFatalFailure()) return;
    ASSERT_EQ(run("ads policy finish"), "ok");
    run("prefs set int air_strike_count 1");
    run("prefs set int PlayerLives 50");
    GameManager::ModeNum = 0;
    GameManager::level_no = 1;  // one wave: the sniper is its last soldier
  }

  /// The mission scene on the desert map (the map is drawn at random: seeds until it comes).
  bool open_desert_mission() {
    for (int seed = 1; seed < 60; ++seed) {
      run("seed " + std::to_string(seed));
      if (run("load 1") != "ok") return false;
      const game_starter* starter = engine.find_object_of_type<game_starter>();
      if (starter && starter->environment_index == k_desert) return true;
    }
    return false;
  }

  /// Plays the mission with the sniper its last enemy and the player behind the wall, his
  /// pistol spent and the ammunition offer up; true when the bot won within four minutes.
  bool bot_wins() {
    EXPECT_TRUE(open_desert_mission());
    EXPECT_EQ(run("send type:game_starter start_the_game"), "ok");
    run("frames 2");
    EnemyWaveSystem& waves = *engine.find_object_of_type<EnemyWaveSystem>();
    Object* sniper = waves.SniperEnemy.instantiate(k_sniper_post);
    if (!sniper) return false;
    waves.EnemySpawned.emplace_back(sniper);
    ++waves.TotalEnemiesSpawned;
    waves.MakeEneiesAllowAttack();
    for (Soldier* s : live_enemies()) {
      if (&s->game_object() != sniper) shoot_dead(*s);
    }
    EXPECT_EQ(live_enemies().size(), 1u);

    FpsPlayer& fps = *engine.find_object_of_type<FpsPlayer>();
    fps.transform().parent()->set_position(k_behind_the_wall);
    Weapon& pistol = *fps.weapons()->current_weapon();
    // The last magazine went into the wall; the knife's strike brought up the ammunition
    // offer, which holds the HUD's keys until it is answered.
    pistol.ammo = 0;
    pistol.bullets_in_clip = 0;
    pistol.Melee();
    EXPECT_TRUE(fps.weapons()->PanelForGetAmmo && fps.weapons()->PanelForGetAmmo->active_self());

    InGameGUI& hud = *engine.find_object_of_type<InGameGUI>();
    const double until = engine.time().time() + 240.0;
    while (engine.time().time() < until && !hud.is_game_ended) {
      bot.drive(engine, engine.input());
      engine.step_frame();
    }
    return hud.is_game_ended && hud.game_status;
  }

  MissionBot bot;
};

TEST_F(MissionBotStalemateTest, TakesTheMagazineOnOfferAndFightsOn) {
  EXPECT_TRUE(bot_wins()) << "the sniper still holds his roof";
}

}  // namespace
}  // namespace ih::test
