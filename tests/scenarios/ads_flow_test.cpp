// The ads headless, driven through the console's `ads policy` as a script would drive them:
// boot starts the local ad network, pause and the results show its interstitials (counted),
// a doubled-coins video pays the mission's coins once more when watched and not when skipped,
// and neither an offline device nor an unready network blocks a screen.
#include <string>

#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

constexpr const char* k_success = "/PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel";

class AdsFlowTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    boot_to_menu_with_ads();
    if (HasFatalFailure()) return;
  }

  void start_mission() {
    ASSERT_EQ(run("send type:main_menu_1 ModeSelected int 0"), "ok");
    ASSERT_TRUE(frames_until_scene("1"));
    run("frames 3");
    ASSERT_EQ(run("send type:game_starter start_the_game"), "ok");
    run("frames 2");
  }
  void win_mission() {
    for (int round = 0; round < 20 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
      kill_live_enemies();
      run("advance 2");
    }
    ASSERT_EQ(run("active /PanelsCanvas/LevelSuccessPanel"), "true");
    run("advance 3");  // the scores count up
  }
  int coins_shown() { return std::stoi(run(std::string("text ") + k_success + "/Coins")); }
};

TEST_F(AdsFlowTest, PauseAndResultsShowNetworkAdsAndAWatchedVideoDoublesTheCoins) {
  EXPECT_EQ(run("ads policy finish"), "ok");
  start_mission();
  const int shown_before = pref("Orvane_ad_count");
  EXPECT_EQ(run("send type:InGameGUI paused_btn_pressed"), "ok");
  run("frames 2");
  EXPECT_EQ(pref("Orvane_ad_count"), shown_before + 1);
  EXPECT_EQ(run("send type:InGameGUI resume_pressed"), "ok");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "1");

  win_mission();
  EXPECT_EQ(pref("Orvane_ad_count"), shown_before + 2);  // the level-end interstitial
  const int paid = coins_shown();
  const int coins = pref("total_coins");
  const int rewards_before = pref("Reward_ad_count");
  EXPECT_EQ(run(std::string("active ") + k_success + "/DoubleCoinsButton"), "true");
  EXPECT_EQ(run(std::string("click ") + k_success + "/DoubleCoinsButton"), "ok");
  run("frames 2");
  EXPECT_EQ(pref("total_coins"), coins + paid);
  EXPECT_EQ(pref("Reward_ad_count"), rewards_before + 1);
  EXPECT_EQ(run("active /PanelsCanvas/DoubledPanel"), "true");
  EXPECT_EQ(run(std::string("active ") + k_success + "/DoubleCoinsButton"), "false");
}

TEST_F(AdsFlowTest, ASkippedVideoPaysNothingAndAnUnreadyOrOfflineNetworkBlocksNothing) {
  EXPECT_EQ(run("ads policy skip"), "ok");
  start_mission();
  win_mission();
  const int coins = pref("total_coins");
  run(std::string("click ") + k_success + "/DoubleCoinsButton");
  run("frames 2");
  EXPECT_EQ(pref("total_coins"), coins);
  EXPECT_EQ(run("active /PanelsCanvas/DoubledPanel"), "false");

  // Home and a new mission with no ad ready, then offline: pause and its way back still work.
  EXPECT_EQ(run("ads policy unready"), "ok");
  run("send type:InGameGUI home_btn_pressed");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  start_mission();
  const int shown = pref("Orvane_ad_count");
  run("send type:InGameGUI paused_btn_pressed");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "0");
  run("send type:InGameGUI resume_pressed");
  EXPECT_EQ(run("net offline"), "ok");
  run("send type:InGameGUI paused_btn_pressed");
  run("frames 2");
  run("send type:InGameGUI resume_pressed");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "1");
  EXPECT_EQ(pref("Orvane_ad_count"), shown);
}

}  // namespace
}  // namespace ih
