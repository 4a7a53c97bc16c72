// The call that opens the fight: it comes up with START, stays two seconds of play (a pause
// holds it and gives it its full time again) and names what wins the mode.
#include <string>

#include "engine/ui/text.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

constexpr const char* k_call = "/GamePlayCanvas/OpeningCall";

class OpeningCallTest : public test::GameConsoleTest {};

TEST_F(OpeningCallTest, ComesWithStartAndGoesAfterTwoSecondsOfPlay) {
  ASSERT_EQ(run("load 1"), "ok");
  run("frames 120");  // under the start panel the game's clock stands still
  ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
  run("frames 1");
  EXPECT_EQ(run("active " + std::string(k_call)), "true");
  EXPECT_EQ(run("text " + std::string(k_call) + "/Text"), "ENEMIES INBOUND");
  run("frames 60");
  ASSERT_EQ(run("send type:InGameGUI paused_btn_pressed"), "ok");
  run("frames 300");
  ASSERT_EQ(run("send type:InGameGUI resume_pressed"), "ok");
  run("frames 90");  // a second and a half after resuming: the full two seconds run again
  EXPECT_EQ(run("active " + std::string(k_call)), "true");
  run("frames 45");
  EXPECT_EQ(run("active " + std::string(k_call)), "false");
  // The controls come back after the next pause; the call does not.
  run("send type:InGameGUI paused_btn_pressed");
  run("send type:InGameGUI resume_pressed");
  run("frames 1");
  EXPECT_EQ(run("active /GamePlayCanvas"), "true");
  EXPECT_EQ(run("active " + std::string(k_call)), "false");
}

TEST_F(OpeningCallTest, InTeamDeathmatchItNamesTheKillsThatWin) {
  ASSERT_EQ(run("load main_menu"), "ok");
  run("frames 2");
  ASSERT_EQ(run("send type:main_menu_1 ModeSelected int 1"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  EXPECT_EQ(run("text " + std::string(k_call) + "/Text"), "FIRST TO 40 KILLS WINS");
}

}  // namespace
}  // namespace ih
