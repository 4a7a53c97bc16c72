// The menus, the store, the loading screen and the saved settings, played headless through the
// console with the keys a player presses: a lost mission restarted from its store, NEXT pressed
// again while the next screen loads, a level chosen after a team deathmatch, the saved settings
// of a later start, and Escape on the questions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/kit/damage.h"
#include "game/kit/player/fps_player.h"
#include "game/mission/GameManager.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

class MenusAndSettingsTest : public test::GameConsoleTest {
 protected:
  bool frames_until_active(const std::string& target) {
    return frames_until([&] { return run("active " + target) == "true"; });
  }

  /// A key pressed for one frame and released in the next, as a player taps it.
  void tap(KeyCode key) {
    engine.input().press(key);
    engine.step_frame();
    engine.input().release(key);
    engine.step_frame();
  }

  Slider* slider(const std::string& path) {
    Object* o = engine.find_path(path);
    return o ? o->get_component<Slider>() : nullptr;
  }
  /// The value a slider shows; not a number when there is no slider at `path`.
  float slider_value(const std::string& path) {
    const Slider* s = slider(path);
    return s ? s->value() : std::nanf("");
  }

  /// Starts the mission behind its start panel.
  void start_mission() {
    ASSERT_TRUE(frames_until_active("/PanelsCanvas/StartPanel"));
    ASSERT_EQ(run("click /PanelsCanvas/StartPanel/Card/StartButton"), "ok");
    run("frames 2");
  }

  /// Kills every enemy wave through the kit's damage until the results show.
  void win_mission() {
    for (int round = 0; round < 30 && run("active /PanelsCanvas/LevelSuccessPanel") == "false"; ++round) {
      kill_live_enemies();
      run("advance 1");
    }
    ASSERT_EQ(run("active /PanelsCanvas/LevelSuccessPanel"), "true");
  }

};

TEST_F(MenusAndSettingsTest, PlayInTheStoreAfterALostMissionStartsItAgain) {
  ASSERT_EQ(run("load 1"), "ok");
  start_mission();
  const Ref<GameManager> first(engine.find_object_of_type<GameManager>());
  DamageInfo shot;
  shot.amount = 100000.0f;
  engine.find_object_of_type<FpsPlayer>()->take_damage(shot);  // the only life
  ASSERT_TRUE(frames_until_active("/PanelsCanvas/LevelFailPanel"));

  EXPECT_EQ(run("click /PanelsCanvas/LevelFailPanel/Card/StoreButton"), "ok");
  EXPECT_EQ(run("active /PanelsCanvas/StorePanel"), "true");
  EXPECT_EQ(run("click /PanelsCanvas/StorePanel/Card/PlayButton"), "ok");
  EXPECT_EQ(run("active /PanelsCanvas/LoadingPanel"), "true");

  // The mission scene comes again: a new manager, frozen behind its start panel.
  ASSERT_TRUE(frames_until([&] { return !first && engine.find_object_of_type<GameManager>(); }));
  run("frames 3");
  EXPECT_EQ(run("active /PanelsCanvas/StartPanel"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/LevelFailPanel"), "false");
  EXPECT_EQ(run("timescale"), "0");
}

TEST_F(MenusAndSettingsTest, NextPressedAgainWhileLoadingGoesOnlyOneMissionOn) {
  run("prefs set int levels_unlocked 1");
  ASSERT_EQ(run("load 1"), "ok");
  start_mission();
  win_mission();
  run("frames 2");  // the NEXT shortcut ignores the frame its button appeared in

  tap(KeyCode::Return);  // NEXT
  ASSERT_EQ(run("active /PanelsCanvas/LoadingPanel"), "true");
  EXPECT_EQ(run("state GameManager.level_no"), "GameManager.level_no 2");
  // Return again and a click where NEXT was: the loading screen takes both.
  Object* next = engine.find_path("/PanelsCanvas/LevelSuccessPanel/CompaignSuccessPanel/NextButton");
  ASSERT_NE(next, nullptr);
  const Vec2 on_next = RectTransform::of(*next).screen_rect().center();
  EventSystem* events = EventSystem::current();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->raycast(on_next)->game_object().name(), "LoadingPanel");
  tap(KeyCode::Return);
  events->process(k_mouse_pointer_id, on_next, PointerPhase::Down);
  events->process(k_mouse_pointer_id, on_next, PointerPhase::Up);

  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  EXPECT_EQ(run("state GameManager.level_no"), "GameManager.level_no 2");
  EXPECT_EQ(run("active type:level_next_controller"), "true");
}

TEST_F(MenusAndSettingsTest, ALevelButtonPlaysTheCampaignAfterATeamDeathmatch) {
  run("prefs set int levels_unlocked 2");
  ASSERT_EQ(run("load main_menu"), "ok");
  run("frames 2");
  EXPECT_EQ(run("send type:main_menu_1 ModeSelected int 1"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  EXPECT_EQ(run("state GameManager.ModeNum"), "GameManager.ModeNum 1");
  EXPECT_EQ(run("send type:InGameGUI home_btn_pressed"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");

  EXPECT_EQ(run("click /MenuCanvas/MainMenu/MainPanel/Play"), "ok");
  run("frames 2");
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/LevelSelectionPanel/LevelPages/LevelPages/Page/Level2"), "ok");
  run("frames 1");
  // The armory comes between the level and the mission; its continue starts the level.
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/WeaponSelectionPanel/Weapon_1/Actions/Owned/PlayButton"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 3");
  EXPECT_EQ(run("state GameManager.ModeNum"), "GameManager.ModeNum 0");
  EXPECT_EQ(run("state GameManager.level_no"), "GameManager.level_no 2");
  EXPECT_EQ(run("text /PanelsCanvas/StartPanel/Card/Title"), "MISSION 2");
  EXPECT_EQ(run("active /PanelsCanvas/LoadOutPanel"), "false");
}

TEST_F(MenusAndSettingsTest, ALaterStartAppliesTheSavedSettingsFromTheStart) {
  // A profile that played before: consent given, settings moved, and a progress key that a
  // damaged store or a hand edit left as text.
  for (const char* line : {"prefs set int PlayerConsent 1", "prefs set float sen_value 0.6",
                           "prefs set float music_value 0.8", "prefs set float sound_value 0.3",
                           "prefs set string Music yes", "prefs set string Sound yes",
                           "prefs set string levels_unlocked 3"}) {
    ASSERT_EQ(run(line), "ok") << line;
  }
  ASSERT_EQ(run("load boot"), "ok");
  run("frames 2");
  EXPECT_EQ(run("state GameManager.SensitivityNew"), "GameManager.SensitivityNew 0.6");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");
  // In the menu, before any settings panel was opened.
  EXPECT_EQ(run("state GameManager.SensitivityNew"), "GameManager.SensitivityNew 0.6");
  EXPECT_EQ(run("state GameManager1.music_volume"), "GameManager1.music_volume 0.8");
  EXPECT_EQ(run("state GameManager1.sound_volume"), "GameManager1.sound_volume 0.3");
  EXPECT_EQ(run("state GameManager1.isMusicMute"), "GameManager1.isMusicMute true");
  EXPECT_EQ(run("state GameManager1.isSoundMute"), "GameManager1.isSoundMute true");
  // Text where a number belongs reads as absent: the menu starts the player at mission 1.
  EXPECT_EQ(run("prefs get levels_unlocked"), "int 1");

  // The settings panel shows both volumes, and moving one is kept.
  EXPECT_EQ(run("send type:main_menu_1 setting_btn_pressed"), "ok");
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/SettingsPanel/Card/AudioTab"), "ok");
  run("frames 1");
  EXPECT_FLOAT_EQ(slider_value("/MenuCanvas/MainMenu/SettingsPanel/Card/AudioPage/MusicVolumeSlider"), 0.8f);
  EXPECT_FLOAT_EQ(slider_value("/MenuCanvas/MainMenu/SettingsPanel/Card/AudioPage/SoundVolumeSlider"), 0.3f);
  Slider* sound = slider("/MenuCanvas/MainMenu/SettingsPanel/Card/AudioPage/SoundVolumeSlider");
  ASSERT_NE(sound, nullptr);
  sound->set_value(0.4f);
  EXPECT_EQ(run("prefs get sound_value"), "float 0.4");
  EXPECT_EQ(run("state GameManager1.sound_volume"), "GameManager1.sound_volume 0.4");
  EXPECT_EQ(run("send type:main_menu_1 back_of_setting_pressed"), "ok");

  EXPECT_EQ(run("send type:main_menu_1 ModeSelected int 0"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 3");
  EXPECT_EQ(run("state GameManager.level_no"), "GameManager.level_no 1");
  EXPECT_EQ(run("text /PanelsCanvas/StartPanel/Card/Title"), "MISSION 1");
  EXPECT_EQ(run("state GameManager.SensitivityNew"), "GameManager.SensitivityNew 0.6");
  EXPECT_EQ(run("state GameManager1.isSoundMute"), "GameManager1.isSoundMute true");
  // The pause panel has the same volumes.
  start_mission();
  EXPECT_EQ(run("click /GamePlayCanvas/PauseButton"), "ok");
  EXPECT_FLOAT_EQ(slider_value("/PanelsCanvas/PausePanel/Card/MusicVolumeSlider"), 0.8f);
  EXPECT_FLOAT_EQ(slider_value("/PanelsCanvas/PausePanel/Card/SoundVolumeSlider"), 0.4f);
}

TEST_F(MenusAndSettingsTest, EscapeLeavesAQuestionUnansweredAndNeverQuits) {
  // First start: Escape on the consent question neither answers it nor quits.
  ASSERT_EQ(run("load boot"), "ok");
  run("frames 3");
  ASSERT_EQ(run("active /Canvas/ConsentDialog"), "true");
  tap(KeyCode::Escape);
  EXPECT_FALSE(engine.app().quit_requested());
  EXPECT_EQ(run("active /Canvas/ConsentDialog"), "true");
  EXPECT_EQ(run("prefs has PlayerConsent"), "false");
  EXPECT_EQ(run("send type:preloadingscene yes_consent bool true"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  run("frames 2");

  // Escape on the home panel asks whether to rate, under a house ad. Escape waits for the ad's
  // countdown, then closes the ad, and only the next one answers the question: one key, one step.
  tap(KeyCode::Escape);
  ASSERT_EQ(run("active /MenuCanvas/MainMenu/WantToRate"), "true");
  ASSERT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "true");
  tap(KeyCode::Escape);
  EXPECT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "true");
  run("advance 5.5");
  tap(KeyCode::Escape);
  EXPECT_EQ(run("active /HouseAdsCanvas/HouseInterstitial/Picture"), "false");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/WantToRate"), "true");
  tap(KeyCode::Escape);
  EXPECT_FALSE(engine.app().quit_requested());
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/WantToRate"), "false");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/MainPanel"), "true");
  EXPECT_EQ(run("prefs get yes_no_rate_us"), "int -1");

  // Asked once in this visit: EXIT again quits, as it always did.
  EXPECT_EQ(run("click /MenuCanvas/MainMenu/MainPanel/Exit"), "ok");
  EXPECT_TRUE(engine.app().quit_requested());
}

}  // namespace
}  // namespace ih
