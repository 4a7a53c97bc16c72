// A campaign mission played through its HUD as a player would, headless through the console:
// the start panel, pause and resume, a medical kit, an air strike, the win and the results with
// the coins paid.
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "engine/engine.h"
#include "game/audio/sound_bank.h"
#include "game/data/game_catalogs.h"
#include "game/kit/damage.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/soldiers/soldier.h"
#include "game/state/GameManager.h"
#include "scenes/scene_registry.h"

namespace ih {
namespace {

class MissionFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GameCatalogs::of(engine).load(IRONHOLLOW_SOURCE_DIR "/data"), "");
    SoundBank::of(engine).set_folder(IRONHOLLOW_SOURCE_DIR "/data/audio");
    register_game_scenes(engine);
    // A player with kits and strikes, on the third mission (three waves), new to it.
    run("prefs set int medic_pack_count 2");
    run("prefs set int air_strike_count 1");
    run("prefs set int total_coins 100");
    run("prefs set int levels_unlocked 3");
    GameManager::level_no = 3;  // as the menu's campaign button sets it
    ASSERT_EQ(run("load 1"), "ok");
  }

  std::string run(const std::string& line) { return console.execute(line); }
  int pref(const std::string& key) { return std::stoi(run("prefs get " + key).substr(4)); }

  int live_enemies() {
    int n = 0;
    for (Soldier* s : engine.find_objects_of_type<Soldier>()) n += !s->IsCompanion && !s->is_dead();
    return n;
  }
  FpsPlayer& player() { return *engine.find_object_of_type<FpsPlayer>(); }

  Engine engine{EngineOptions::quiet()};
  Console console{engine};
};

TEST_F(MissionFlowTest, StartPauseKitStrikeWinAndResults) {
  // Mission 3 of the campaign, behind its start panel, time frozen.
  EXPECT_EQ(run("text /PanelsCanvas/StartPanel/Card/Title"), "MISSION 3");
  EXPECT_EQ(run("active /PanelsCanvas/StartPanel"), "true");
  EXPECT_EQ(run("timescale"), "0");
  EXPECT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "1");
  EXPECT_EQ(run("active /PanelsCanvas/StartPanel"), "false");
  EXPECT_EQ(run("active /GamePlayCanvas"), "true");

  // Pause and resume from the HUD.
  EXPECT_EQ(run("click /GamePlayCanvas/PauseButton"), "ok");
  EXPECT_EQ(run("timescale"), "0");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  EXPECT_EQ(run("active /GamePlayCanvas"), "false");
  EXPECT_EQ(run("click /PanelsCanvas/PausePanel/Card/ResumeButton"), "ok");
  EXPECT_EQ(run("timescale"), "1");
  EXPECT_EQ(run("active /GamePlayCanvas"), "true");

  // Hurt below three quarters: the kit heals and one fewer is owned, shown on the button.
  DamageInfo hit;
  hit.amount = 80.0f;   // the player takes half of it
  player().take_damage(hit);
  const float hurt = player().hit_points();
  ASSERT_LT(hurt, 0.75f * player().max_hit_points());
  EXPECT_EQ(run("click /GamePlayCanvas/MedKitButton"), "ok");
  run("frames 1");
  EXPECT_GT(player().hit_points(), hurt);
  EXPECT_EQ(pref("medic_pack_count"), 1);
  EXPECT_EQ(run("text /GamePlayCanvas/MedKitButton/Count"), "1");

  // The air strike is paid at launch and its missiles take out the wave.
  const int before_strike = live_enemies();
  ASSERT_GT(before_strike, 0);
  EXPECT_EQ(run("click /GamePlayCanvas/AirStrikeButton"), "ok");
  run("frames 1");
  EXPECT_EQ(pref("air_strike_count"), 0);
  EXPECT_EQ(run("find Heli"), "/StrikeJet");
  run("advance 8");
  EXPECT_GT(std::stoi(run("state GameManager.soldier_killed").substr(27)), 0);

  // The rest fall to the player's shots until the last wave is cleared.
  for (int round = 0; round < 30 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
    for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
      if (s->IsCompanion || s->is_dead()) continue;
      DamageInfo shot;
      shot.amount = 10000.0f;
      shot.from_player = true;
      s->take_damage(shot);
    }
    run("advance 1");
  }
  ASSERT_EQ(run("active /PanelsCanvas/LevelSuccessPanel"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel"), "true");

  // The coins shown are the coins paid, and the next mission is open.
  const int paid = pref("total_coins") - 100;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(run("text /PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/Coins"), std::to_string(paid));
  EXPECT_EQ(pref("levels_unlocked"), 4);
}

}  // namespace
}  // namespace ih
