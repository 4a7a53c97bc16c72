// A campaign mission played through its HUD as a player would, headless through the console:
// the start panel, pause and resume, a medical kit, an air strike, the win and the results with
// the coins paid.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/kit/player/fps_player.h"
#include "game/mission/GameManager.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

class MissionFlowTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    // A player with kits and strikes, on the third mission (three waves), new to it.
    run("prefs set int medic_pack_count 2");
    run("prefs set int air_strike_count 1");
    run("prefs set int total_coins 100");
    run("prefs set int levels_unlocked 3");
    GameManager::level_no = 3;  // as the menu's campaign button sets it
    ASSERT_EQ(run("load 1"), "ok");
  }

  FpsPlayer& player() { return *engine.find_object_of_type<FpsPlayer>(); }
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
  ASSERT_FALSE(live_enemies().empty());
  EXPECT_EQ(run("click /GamePlayCanvas/AirStrikeButton"), "ok");
  run("frames 1");
  EXPECT_EQ(pref("air_strike_count"), 0);
  EXPECT_EQ(run("find Heli"), "/StrikeJet");
  run("advance 8");
  EXPECT_GT(std::stoi(run("state GameManager.soldier_killed").substr(27)), 0);

  // The rest fall to the player's shots until the last wave is cleared.
  for (int round = 0; round < 30 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
    for (Soldier* s : live_enemies()) shoot_dead(*s);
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

// A game kept in static storage (a fuzz target keeps one for all its inputs) ends at exit,
// after the statics its mission made; the mission's overlays must still end cleanly.
TEST(MissionInStaticStorage, EndsCleanlyAtExit) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static Engine kept(EngineOptions::quiet());
    if (!test::set_up_game(kept)) std::_Exit(2);
    Console console(kept);
    if (console.execute("load 1") != "ok") std::_Exit(3);
    console.execute("frames 2");
    console.execute("send type:game_starter start_the_game");
    console.execute("frames 5");
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace ih
