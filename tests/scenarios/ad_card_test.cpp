// The ad card of the local network in a window's game (the player decides how each ad ends):
// it covers the screen and holds the game while it is up, counts down, offers the skip of an
// interstitial after five seconds and the close at the end, and its buttons answer the mouse,
// Enter and Escape, and the gamepad.
#include <string>

#include "app/local_ads.h"
#include "game/ads/read_date.h"
#include "platform/ads/local_ad_network.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

constexpr const char* k_card = "/AdCanvas/AdScreen";
constexpr const char* k_skip = "/AdCanvas/AdScreen/Card/SkipButton";
constexpr const char* k_close = "/AdCanvas/AdScreen/Card/CloseButton";

class AdCardTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    network = &install_local_ad_network(engine, true);
    engine.app().utc_date_override = "2016-06-01";  // released
    ASSERT_TRUE(engine.scenes().load_scene_now("boot"));
    engine.run_frames(3);
    ASSERT_EQ(run("send type:preloadingscene yes_consent bool true"), "ok");
    ASSERT_TRUE(frames_until_scene("main_menu"));
    run("advance 3");
  }
  /// The settings button's interstitial, from the home panel.
  void open_settings_ad() {
    ASSERT_EQ(run("send type:main_menu_1 setting_btn_pressed"), "ok");
    run("frames 2");
    ASSERT_EQ(run(std::string("active ") + k_card), "true");
  }
  std::string shown(const char* path) { return run(std::string("active ") + path); }

  LocalAdNetwork* network = nullptr;
};

TEST_F(AdCardTest, AnInterstitialIsSkippedWithEscapeAfterFiveSecondsAndTheGameGoesOn) {
  open_settings_ad();
  EXPECT_EQ(run("timescale"), "0");
  EXPECT_EQ(run("text /AdCanvas/AdScreen/Card/Consent"), "personalised");
  EXPECT_EQ(shown(k_skip), "false");
  run("key Escape");  // too early: the card stays
  run("frames 2");
  EXPECT_EQ(shown(k_card), "true");
  run("advance 5.1");
  EXPECT_EQ(shown(k_skip), "true");
  EXPECT_EQ(shown(k_close), "false");
  run("key Escape");
  run("frames 2");
  EXPECT_EQ(shown(k_card), "false");
  EXPECT_EQ(run("timescale"), "1");
  EXPECT_EQ(run("active type:SettingsScreen"), "true");  // the screen under it is still there
}

TEST_F(AdCardTest, TheCloseAtTheEndAnswersEnterTheMouseAndTheGamepad) {
  for (const char* press : {"key Return", "click /AdCanvas/AdScreen/Card/CloseButton", "key JoystickButton1"}) {
    open_settings_ad();
    run("advance 10.1");
    EXPECT_EQ(shown(k_close), "true") << press;
    EXPECT_EQ(shown(k_skip), "false") << press;
    run(press);
    run("frames 2");
    EXPECT_EQ(shown(k_card), "false") << press;
    run("send type:main_menu_1 back_of_setting_pressed");
    run("frames 2");
  }
}

TEST_F(AdCardTest, TheSkipAnswersTheMouseAndTheGamepadsFocus) {
  open_settings_ad();
  run("advance 5.1");
  EXPECT_EQ(run(std::string("click ") + k_skip), "ok");
  run("frames 2");
  EXPECT_EQ(shown(k_card), "false");
  run("send type:main_menu_1 back_of_setting_pressed");
  run("frames 2");
  open_settings_ad();
  run("advance 5.1");
  run("key JoystickDpadDown");  // the focus lands on the card's only button
  run("key JoystickButton0");
  run("frames 2");
  EXPECT_EQ(shown(k_card), "false");
}

}  // namespace
}  // namespace ih
