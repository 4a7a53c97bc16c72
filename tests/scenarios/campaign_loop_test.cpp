// The whole loop headless, driven through the console as a test script would drive it: boot,
// consent, main menu, a campaign mission won by killing every soldier through the kit's damage,
// the results with the coins paid, and "next" back to the menu's level selection; and a lost
// mission, whose failed panel switches its soldiers off, on the way home.
#include <string>

#include "game/kit/player/fps_player.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

class CampaignLoopTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    ASSERT_TRUE(engine.scenes().load_scene_now("boot"));
  }
};

TEST_F(CampaignLoopTest, BootMenuMissionResultsAndNext) {
  // First start: the consent question waits for an answer.
  EXPECT_EQ(run("prefs has PlayerConsent"), "false");
  engine.run_frames(5);
  EXPECT_EQ(run("send type:preloadingscene yes_consent bool true"), "ok");
  EXPECT_EQ(run("prefs get PlayerConsent"), "int 1");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");  // the menu starts
  EXPECT_EQ(run("prefs get levels_unlocked"), "int 1");
  const std::string coins_before = run("prefs get total_coins");

  // The campaign button launches the newest mission through the loading screen.
  EXPECT_EQ(run("send type:main_menu_1 ModeSelected int 0"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 3");
  EXPECT_EQ(run("timescale"), "0");  // frozen under the start panel
  EXPECT_EQ(run("send type:game_starter start_the_game"), "ok");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "1");

  // Every wave falls; the next one comes as the last soldier of a wave dies.
  int kills = 0;
  for (int round = 0; round < 20 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
    kills += kill_live_enemies();
    run("advance 2");
  }
  EXPECT_GT(kills, 0);
  EXPECT_EQ(run("state GameManager.soldier_killed"), "GameManager.soldier_killed " + std::to_string(kills));
  EXPECT_EQ(run("active /PanelsCanvas/LevelSuccessPanel"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/LevelFailPanel"), "false");
  EXPECT_EQ(run("prefs get levels_unlocked"), "int 2");
  EXPECT_NE(run("prefs get total_coins"), coins_before);
  EXPECT_EQ(run("text /PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/Kills"), std::to_string(kills));

  // "Next" goes home through the loading screen and opens the level selection.
  EXPECT_EQ(run("click /PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/NextButton"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  EXPECT_EQ(run("state GameManager.level_no"), "GameManager.level_no 2");
  EXPECT_EQ(run("active type:level_next_controller"), "true");
}

TEST_F(CampaignLoopTest, ALostMissionSwitchesItsSoldiersOffAndStartsNothingOnThem) {
  engine.run_frames(5);
  ASSERT_EQ(run("send type:preloadingscene yes_consent bool true"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  ASSERT_EQ(run("send type:main_menu_1 ModeSelected int 0"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 3");
  ASSERT_EQ(run("send type:game_starter start_the_game"), "ok");
  run("advance 5");  // the soldiers are about

  // The only life is lost; the failed panel follows.
  FpsPlayer* fps = engine.find_object_of_type<FpsPlayer>();
  ASSERT_NE(fps, nullptr);
  DamageInfo hit;
  hit.amount = 100000.0f;
  fps->take_damage(hit);
  run("advance 4");
  ASSERT_EQ(run("active /PanelsCanvas/LevelFailPanel"), "true");
  const std::vector<Soldier*> soldiers = engine.find_objects_of_type<Soldier>(true);
  ASSERT_FALSE(soldiers.empty());
  for (const Soldier* s : soldiers) EXPECT_FALSE(s->game_object().active_self()) << s->name() << " is still on";

  // Nothing may start a routine on a soldier switched off, there or on the way home.
  run("advance 10");
  ASSERT_EQ(run("send type:InGameGUI home_btn_pressed"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 5");
  EXPECT_FALSE(engine.log().contains(LogLevel::Error, "is inactive"));
}

}  // namespace
}  // namespace ih
