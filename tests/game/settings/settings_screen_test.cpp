// The settings screen as a player works it: keys rebound by pressing the new one (a taken key
// swapped over and said so, Escape keeping the old one, Backspace clearing it, a mouse button
// bound without pressing anything under the pointer), every tab's reset, the screen over the
// pause panel, and a language chosen on the display tab showing on every tab at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/controls/key_bindings.h"
#include "game/settings/settings_screen.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/player_settings.h"
#include "tests/scenarios/game_console_fixture.h"

namespace ih {
namespace {

const std::string k_card = "/MenuCanvas/MainMenu/SettingsPanel/Card/";

class SettingsScreenTest : public test::GameConsoleTest {
 protected:
  void open_screen() {
    ASSERT_EQ(run("prefs set int PlayerConsent 1"), "ok");
    ASSERT_EQ(run("load main_menu"), "ok");
    run("frames 2");
    ASSERT_EQ(run("click /MenuCanvas/MainMenu/MainPanel/Settings"), "ok");
    run("frames 1");
  }
  void tab(const std::string& name) {
    ASSERT_EQ(run("click " + k_card + name + "Tab"), "ok");
    run("frames 1");
  }
  std::string label(const std::string& path) { return run("text " + k_card + path); }
  KeyCode key(PlayerAction a, int slot = 0) { return KeyBindings::of(engine).key(a, slot); }
  PlayerSettings& settings() { return PlayerSettings::of(engine); }
};

TEST_F(SettingsScreenTest, AKeyIsReboundByPressingItAndATakenOneIsSwappedOver) {
  open_screen();
  tab("Controls");
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "Space");
  ASSERT_EQ(run("click " + k_card + "ControlsPage/jump1"), "ok");
  run("frames 1");
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "PRESS A KEY");
  // G was the grenade's: the grenade takes Space, and the screen says so.
  run("key G");
  EXPECT_EQ(key(PlayerAction::Jump), KeyCode::G);
  EXPECT_EQ(key(PlayerAction::Grenade), KeyCode::Space);
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "G");
  EXPECT_EQ(label("ControlsPage/grenade1/Label"), "Space");
  EXPECT_EQ(label("Notice"), "G was GRENADE's key: GRENADE now uses Space");
  EXPECT_EQ(run("prefs get bind_jump"), "string G,None");

  // Escape keeps the key and leaves the screen open; the gamepad's A is passed over and B
  // keeps it too.
  run("click " + k_card + "ControlsPage/jump1");
  run("key Escape");
  EXPECT_EQ(key(PlayerAction::Jump), KeyCode::G);
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel"), "true");
  run("click " + k_card + "ControlsPage/jump1");
  run("key JoystickButton0");
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "PRESS A KEY");
  run("key JoystickButton1");
  EXPECT_EQ(key(PlayerAction::Jump), KeyCode::G);
  // Backspace clears a slot.
  run("click " + k_card + "ControlsPage/jump1");
  run("key Backspace");
  EXPECT_EQ(key(PlayerAction::Jump), KeyCode::None);
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "-");
  // Enter keeps its job on the panels: it cannot be bound.
  run("click " + k_card + "ControlsPage/jump1");
  run("key Return");
  EXPECT_EQ(key(PlayerAction::Jump), KeyCode::None);
  EXPECT_EQ(label("Notice"), "Enter stays as it is: that key keeps its own job");
}

TEST_F(SettingsScreenTest, AMouseButtonIsBoundWithoutPressingWhatLiesUnderThePointer) {
  open_screen();
  tab("Controls");
  ASSERT_EQ(run("click " + k_card + "ControlsPage/jump2"), "ok");
  // The pointer rests on BACK; the left button pressed there is the key chosen.
  Object* back = engine.find_path(k_card + "Back");
  ASSERT_NE(back, nullptr);
  const Vec2 over_back = RectTransform::of(*back).screen_rect().center();
  run("mouse " + std::to_string(over_back.x) + " " + std::to_string(over_back.y));
  run("press Mouse0");
  run("frames 2");
  run("release Mouse0");
  run("frames 2");
  EXPECT_EQ(key(PlayerAction::Jump, 1), KeyCode::Mouse0);
  EXPECT_EQ(key(PlayerAction::Fire), KeyCode::None);  // it had no other key to take
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel"), "true");
  // The wheel binds like a button, and clicks work again.
  run("click " + k_card + "ControlsPage/fire1");
  engine.input().pulse(KeyCode::WheelUp);
  run("frames 2");
  EXPECT_EQ(key(PlayerAction::Fire), KeyCode::WheelUp);
  EXPECT_EQ(key(PlayerAction::NextWeapon, 1), KeyCode::None);
  run("press Mouse0");
  run("frames 1");
  run("release Mouse0");
  run("frames 1");
  EXPECT_EQ(run("active /MenuCanvas/MainMenu/SettingsPanel"), "false") << "BACK under the pointer is clicked";
}

TEST_F(SettingsScreenTest, EachTabsResetPutsItsOwnSettingsBack) {
  open_screen();
  // Every tab gets something changed; each reset restores its tab and leaves the others.
  settings().set(keys::field_of_view, 105.0f);
  settings().set(keys::crosshair_colour, 3);
  ASSERT_EQ(run("prefs set float sen_value 1.8"), "ok");
  KeyBindings::of(engine).bind(PlayerAction::Reload, 0, KeyCode::F);
  settings().set(keys::pad_dead_zone, 0.4f);
  settings().set(keys::pad_vibration, 0);
  settings().set(keys::difficulty, 2);
  settings().set(keys::hud_scale, 1.25f);
  settings().set(keys::window_mode, 2);
  settings().set(keys::subtitles, 1);
  settings().set(keys::voice_value, 0.3f);
  tab("Audio");
  ASSERT_EQ(run("click " + k_card + "AudioPage/MusicButton"), "ok");
  ASSERT_EQ(run("prefs get Music"), "string yes");

  tab("View");
  ASSERT_EQ(run("click " + k_card + "Reset"), "ok");
  EXPECT_FLOAT_EQ(settings().get(keys::field_of_view), keys::field_of_view.absent);
  EXPECT_EQ(settings().crosshair_colour(), 0);
  EXPECT_EQ(run("prefs get sen_value"), "float 1");
  EXPECT_FLOAT_EQ(GameManager::SensitivityNew, 1.0f);
  EXPECT_EQ(key(PlayerAction::Reload), KeyCode::F) << "another tab's setting stays";

  tab("Controls");
  run("click " + k_card + "Reset");
  EXPECT_EQ(key(PlayerAction::Reload), KeyCode::R);
  EXPECT_EQ(label("Notice"), "Every key is back on its default.");
  EXPECT_FLOAT_EQ(settings().pad_dead_zone(), 0.4f);

  tab("Gamepad");
  run("click " + k_card + "Reset");
  EXPECT_FLOAT_EQ(settings().pad_dead_zone(), 0.2f);
  EXPECT_TRUE(settings().pad_vibration());
  EXPECT_EQ(settings().difficulty(), Difficulty::Hard);

  tab("Difficulty");
  EXPECT_EQ(label("DifficultyPage/Summary").rfind("Enemies hit more often", 0), 0u);
  run("click " + k_card + "Reset");
  EXPECT_EQ(settings().difficulty(), Difficulty::Normal);

  tab("Display");
  run("click " + k_card + "Reset");
  EXPECT_FLOAT_EQ(settings().hud_scale(), 1.0f);
  EXPECT_EQ(engine.app().window_mode, WindowMode::Windowed);
  EXPECT_TRUE(settings().subtitles()) << "the audio tab's setting stays";

  tab("Audio");
  run("click " + k_card + "Reset");
  EXPECT_FALSE(settings().subtitles());
  EXPECT_FLOAT_EQ(settings().voice_volume(), 1.0f);
  EXPECT_EQ(run("prefs get Music"), "string no");
  EXPECT_FALSE(GameManager1::isMusicMute);
  EXPECT_EQ(run("active " + k_card + "AudioPage/MusicButton/On"), "true");
  EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
}

TEST_F(SettingsScreenTest, ThePausePanelOpensTheScreenAndBackReturnsToIt) {
  ASSERT_EQ(run("load 1"), "ok");
  ASSERT_TRUE(frames_until([&] { return run("active /PanelsCanvas/StartPanel") == "true"; }));
  run("click /PanelsCanvas/StartPanel/Card/StartButton");
  run("frames 2");
  run("key Escape");
  ASSERT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  ASSERT_EQ(run("click /PanelsCanvas/PausePanel/Card/SettingsButton"), "ok");
  EXPECT_EQ(run("active /PanelsCanvas/SettingsPanel"), "true");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "false");
  EXPECT_EQ(run("timescale"), "0") << "the mission stays paused";
  // The mission's screen has no language row: the texts change in the main menu.
  EXPECT_EQ(engine.find_path("/PanelsCanvas/SettingsPanel/Card/DisplayPage/LanguageShown"), nullptr);
  run("frames 2");
  run("key Escape");
  EXPECT_EQ(run("active /PanelsCanvas/SettingsPanel"), "false");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "true");
  run("frames 2");
  run("key Escape");
  EXPECT_EQ(run("active /PanelsCanvas/PausePanel"), "false");
  EXPECT_EQ(run("timescale"), "1");
}

TEST_F(SettingsScreenTest, ALanguageChosenOnTheDisplayTabShowsOnEveryTabAtOnce) {
  // The language before German is stored, but English shows until one is chosen here.
  ASSERT_EQ(run("prefs set int lang_int 3"), "ok");
  open_screen();
  tab("Display");
  EXPECT_EQ(label("DisplayTab/Label"), "DISPLAY");
  ASSERT_EQ(run("click " + k_card + "DisplayPage/NextLanguage"), "ok");
  run("frames 1");
  EXPECT_EQ(run("prefs get language_selected"), "int 4");
  // The page in view, its tabs and buttons change without leaving it.
  EXPECT_EQ(run("active " + k_card + "DisplayPage"), "true");
  EXPECT_EQ(label("ViewTab/Label"), "ANSICHT");
  EXPECT_EQ(label("DisplayTab/Label"), "ANZEIGE");
  EXPECT_EQ(label("Reset/Label"), "ZURÜCKSETZEN");
  EXPECT_EQ(label("DisplayPage/FrameRateCapCaption"), "BILDRATENLIMIT");
  EXPECT_EQ(label("DisplayPage/FrameRateCap/Shown"), "KEIN LIMIT");
  EXPECT_EQ(label("DisplayPage/Vsync/Label"), "AUS");
  run("click " + k_card + "DisplayPage/Vsync");
  run("frames 1");
  EXPECT_EQ(label("DisplayPage/Vsync/Label"), "AN");

  // The other tabs: action names with their numbers, key names, a rebinding's notice with
  // the keys and the action in their places, the levels' scaling.
  tab("Controls");
  EXPECT_EQ(label("ControlsPage/grenadeCaption"), "GRANATE");
  EXPECT_EQ(label("ControlsPage/weapon_3Caption"), "WAFFE 3");
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "Leertaste");
  EXPECT_EQ(label("ControlsPage/Hint"),
            "Klicke auf eine Taste und drücke dann die neue Taste oder Maustaste (Esc behält sie, Rücktaste löscht sie).");
  run("click " + k_card + "ControlsPage/jump1");
  run("frames 1");
  EXPECT_EQ(label("ControlsPage/jump1/Label"), "TASTE DRÜCKEN");
  run("key G");
  EXPECT_EQ(label("Notice"), "G war die Taste für GRANATE: GRANATE nutzt jetzt Leertaste");
  run("click " + k_card + "Reset");
  EXPECT_EQ(label("Notice"), "Alle Tasten sind wieder auf Standard.");
  tab("Difficulty");
  EXPECT_EQ(label("DifficultyPage/Scaling").rfind("Feindliche Treffsicherheit ", 0), 0u) << label("DifficultyPage/Scaling");

  // And back to the first language after English's neighbours: the screen follows again.
  tab("Display");
  run("click " + k_card + "DisplayPage/PrevLanguage");
  run("frames 1");
  EXPECT_EQ(label("DisplayTab/Label"), "AFFICHAGE");
}

}  // namespace
}  // namespace ih
