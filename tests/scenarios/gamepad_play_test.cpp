// The whole game with a gamepad only, through SDL's virtual joystick and the same SdlInput
// the window feeds: the consent question, the main menu, the campaign's first mission played
// to its results, the pause panel and the settings; and the gamepad's rumble on a hit.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/selectable.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/state/player_settings.h"
#include "game/ui/ui_focus.h"
#include "platform/sdl/input/sdl_input.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

/// SDL's events (the virtual pad's among them) handed to SdlInput at every frame's poll.
class PadFeed : public FrameBackend {
 public:
  void poll_input(Engine& engine) override {
    sdl.begin_frame(engine.input());
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.handle_event(e, engine.input(), 1080);
  }
  SdlInput sdl;
};

int rumbles = 0;
int SDLCALL count_rumble(void*, Uint16, Uint16) {
  ++rumbles;
  return 0;
}

class GamepadPlayTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    // No screen is needed: SDL's dummy video driver gives the event pump the pads report to.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    desc.Rumble = count_rumble;
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    rumbles = 0;
    feed_ = std::make_unique<PadFeed>();
    engine.set_backend(feed_.get());
    // As the window's backend does: the game's vibration shakes the pads.
    engine.app().set_vibrator([this] { feed_->sdl.rumble(); });
    engine.step_frame();  // the game's input finds the pad
  }
  void TearDown() override {
    engine.set_backend(nullptr);
    engine.app().set_vibrator({});
    feed_.reset();
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  }

  /// A button pressed for a frame and let go, as a thumb taps it.
  void tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    engine.step_frame();
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    engine.step_frame();
  }
  void stick(SDL_GameControllerAxis axis, float value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::lround(value * 32767.0f)));
  }
  std::string focused() {
    const Selectable* s = UiFocus::of(engine).focused();
    return s ? s->game_object().name() : "none";
  }

  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::unique_ptr<PadFeed> feed_;
};

TEST_F(GamepadPlayTest, AMissionFromTheConsentToItsResultsWithTheGamepadOnly) {
  ASSERT_EQ(run("load boot"), "ok");
  ASSERT_TRUE(frames_until([&] { return run("active /Canvas/ConsentDialog") == "true"; }));
  // The focus shows at once for a gamepad player; right moves it to AGREE, A answers.
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focused(), "Agree");
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(run("prefs get PlayerConsent"), "int 1");
  ASSERT_TRUE(frames_until_scene("main_menu", 1200));
  run("frames 3");

  // The home panel: down moves through the buttons, up comes back to PLAY.
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), "TeamDeathmatch");
  tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(focused(), "Play");
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(run("active /MenuCanvas/MainMenu/LevelSelectionPanel"), "true");
  // B backs out as Escape does, and A goes in again.
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/MainPanel"), "true");
  tap(SDL_CONTROLLER_BUTTON_A);
  run("frames 2");
  EXPECT_EQ(focused(), "Campaign");
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(frames_until_scene("1", 1200));
  ASSERT_TRUE(frames_until([&] { return run("active /PanelsCanvas/StartPanel") == "true"; }));
  run("frames 2");
  EXPECT_EQ(run("text /PanelsCanvas/StartPanel/Card/Keys").find("left stick move"), 0u)
      << "the start panel names the gamepad's controls";
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(run("active /PanelsCanvas/StartPanel"), "false");

  // Playing: the sticks move and turn the player, the right trigger fires.
  FpsPlayer* player = engine.find_object_of_type<FpsPlayer>();
  ASSERT_NE(player, nullptr);
  const Vec3 start = player->transform().position();
  const float yaw = player->look()->yaw();
  stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
  stick(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
  run("frames 30");
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
  run("frames 2");
  EXPECT_GT(glm::distance(player->transform().position(), start), 0.5f);
  EXPECT_GT(std::fabs(player->look()->yaw() - yaw), 5.0f);

  // Start pauses (and, the network's ad not being ready, the house interstitial covers the
  // pause menu); once its countdown has uncovered its close button B closes the house ad, and
  // B again resumes.
  tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  ASSERT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "true");
  // Until then neither B nor the keyboard's Escape closes it, nor the pause menu under it.
  tap(SDL_CONTROLLER_BUTTON_B);
  run("key Escape");
  run("frames 2");
  EXPECT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  run("frames 330");
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "false");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "false");
  EXPECT_EQ(run("timescale"), "1");

  // A hit shakes the pad; with vibration off it does not.
  DamageInfo hit;
  hit.amount = 1.0f;
  player->take_damage(hit);
  EXPECT_EQ(rumbles, 1);
  PlayerSettings::of(engine).set(keys::pad_vibration, 0);
  player->take_damage(hit);
  EXPECT_EQ(rumbles, 1);

  // The d-pad's down calls the air strike, which clears the mission's one wave.
  const InGameGUI* gui = engine.find_object_of_type<InGameGUI>();
  ASSERT_NE(gui, nullptr);
  ASSERT_GT(gui->total_air_strikes, 0);
  run("advance 2");
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_TRUE(frames_until([&] { return run("active /PanelsCanvas/LevelSuccessPanel") == "true"; }, 3600));
  // The results' interstitial falls back to the house ad; after its countdown B closes it.
  ASSERT_TRUE(frames_until([&] { return run("active /HouseAdsCanvas/HouseInterstitial/Picture") == "true"; }, 600));
  run("frames 330");
  tap(SDL_CONTROLLER_BUTTON_B);
  ASSERT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "false");
  run("frames 2");
  // The results' NEXT takes the focus first; A goes on to the next mission's choice.
  EXPECT_EQ(focused(), "NextButton");
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(frames_until_scene("main_menu", 1200));
  run("frames 3");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/LevelSelectionPanel"), "true");
  EXPECT_EQ(run("prefs get levels_unlocked"), "int 2");
}

TEST_F(GamepadPlayTest, TheSettingsScreenWithTheGamepad) {
  ASSERT_EQ(run("prefs set int PlayerConsent 1"), "ok");
  ASSERT_EQ(run("load main_menu"), "ok");
  run("frames 3");
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // team deathmatch
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // armory
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // store
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // settings
  ASSERT_EQ(focused(), "Settings");
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel"), "true");
  // The shoulder buttons change tabs, the tab bar names them.
  EXPECT_EQ(run("text /MenuCanvas/MainMenu/SettingsPanel/Card/NextTabKey"), "RB");
  tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel/Card/GamepadPage"), "true");
  // Down to the look speed, right raises it.
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(focused(), "PadLookSpeedSlider");
  const float before = PlayerSettings::of(engine).pad_look_speed();
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_GT(PlayerSettings::of(engine).pad_look_speed(), before);
  EXPECT_EQ(run("prefs get pad_look_speed").rfind("float ", 0), 0u);
  tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel/Card/ControlsPage"), "true");
  // B leaves the screen.
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel"), "false");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/MainPanel"), "true");
}

}  // namespace
}  // namespace ih
