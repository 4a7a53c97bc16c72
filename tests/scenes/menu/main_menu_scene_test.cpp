/*
 * Drives the main menu as a player would, by pressing buttons found by their object path and
 * looking at which panels are then visible. SetUp prepares the engine and a stub mission, but
 * open() loads the menu, so a test can first write the saved progress or flags that the menu reads
 * on start. Each click steps a frame before the next check. Tests on the full menu end by
 * requiring an empty error log, which also catches buttons whose message finds no receiver. The
 * last test builds the menu in a bare engine without game data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/armory/weapon_selection.h"
#include "game/data/game_catalogs.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/main_menu_1.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "game/store/store_selection.h"
#include "scenes/menu/main_menu_scene.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

constexpr const char* k_home = "/MenuCanvas/MainMenu/MainPanel";
constexpr const char* k_armory = "/MenuCanvas/MainMenu/WeaponSelectionPanel";

/// The menu scene built from the shipped data, with an empty mission scene to launch into.
class MainMenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(EngineOptions::quiet());
    ASSERT_TRUE(set_up_game(*engine));
    // The mission scene goes by the name "1", which the launching tests compare with the active
    // scene's name.
    engine->scenes().register_scene("1", SceneDefinition{[](Engine&) {}, {}});  // an empty mission to launch into
  }
  // Call this after writing preferences. Two frames are run before the menu is looked up, so its
  // start-up has taken effect when the checks begin.
  void open() {
    ASSERT_TRUE(engine->scenes().load_scene_now("main_menu"));
    engine->run_frames(2);
    menu = engine->find_object_of_type<main_menu_1>();
    ASSERT_NE(menu, nullptr);
  }
  bool shown(const std::string& path) {
    // The whole chain of parents has to be active, so a page inside a closed panel is not shown. A
    // path that finds no object also gives false.
    const Object* o = engine->find_path(path);
    return o && o->active_in_hierarchy();
  }
  /// Presses a button as a player would and lets a frame pass.
  void click(const std::string& path) {
    Object* o = engine->find_path(path);
    // A failed ASSERT leaves only this helper; the test is marked as failed but goes on with its
    // next line.
    ASSERT_NE(o, nullptr) << path;
    Button* button = o->get_component<Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->click()) << path << " is not clickable";
    engine->step_frame();
  }
  /// Every error the log holds, one per line (a missing receiver shows up here).
  std::string errors() const {
    std::string out;
    for (const LogLine& line : engine->log().lines()) {
      if (line.level == LogLevel::Error) out += line.text + "\n";
    }
    return out;
  }

  std::unique_ptr<Engine> engine;
  main_menu_1* menu = nullptr;
};

TEST_F(MainMenuScene, OpensOnTheHomePanelWithEveryReferenceSet) {
  open();
  EXPECT_TRUE(shown(k_home));
  EXPECT_FALSE(shown("/MenuCanvas/MainMenu/SettingsPanel"));
  for (const Ref<Object>* ref : {&menu->main_menu_panel, &menu->setting_menu_panel, &menu->level_selection_panel,
                                 &menu->languages_panel, &menu->store_panel, &menu->rate_us_panel,
                                 &menu->want_to_rate, &menu->reward_panel, &menu->MapSelection,
                                 &menu->loading_panel, &menu->LevelReward}) {
    EXPECT_TRUE(*ref) << "a panel reference is empty";
  }
  // Languages are numbered from 1, so the list holds one slot more than there are languages, and
  // language 1 sits at index 1.
  ASSERT_EQ(menu->language_btns.size(), static_cast<size_t>(main_menu_1::k_language_count + 1));
  EXPECT_TRUE(menu->language_btns[1]->active_self());
  EXPECT_TRUE(menu->store_panel->compare_tag("store"));
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, SettingsButtonsSwitchSoundAndStepTheLanguage) {
  open();
  click(std::string(k_home) + "/Settings");
  const std::string card = "/MenuCanvas/MainMenu/SettingsPanel/Card";
  EXPECT_TRUE(shown(card));
  click(card + "/AudioTab");
  click(card + "/AudioPage/SoundButton");
  // The stored "yes" means that the sound is off, which is why the Off picture shows and the On
  // picture does not.
  EXPECT_EQ(Prefs::get(keys::Sound), "yes");
  EXPECT_TRUE(shown(card + "/AudioPage/SoundButton/Off"));
  EXPECT_FALSE(shown(card + "/AudioPage/SoundButton/On"));
  click(card + "/DisplayTab");
  click(card + "/DisplayPage/PrevLanguage");
  // One step back from language 1 wraps round to the last one, number 34, instead of reaching 0.
  EXPECT_EQ(Prefs::get(keys::lang_int), main_menu_1::k_language_count);
  EXPECT_TRUE(shown(card + "/DisplayPage/LanguageShown/Lang34"));
  EXPECT_FALSE(shown(card + "/DisplayPage/LanguageShown/Lang1"));
  click(card + "/Back");
  EXPECT_TRUE(shown(k_home));
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, TheLanguageListChoosesTheIndexAndTheTexts) {
  open();
  click(std::string(k_home) + "/Language");
  click("/MenuCanvas/MainMenu/LanguagesPanel/Card/Language5");
  // The choice has to reach both the running state and the saved preference; the first serves this
  // session, the second outlasts it.
  EXPECT_EQ(GameManager1::lang_int, 5);
  EXPECT_EQ(Prefs::get(keys::language_selected), 5);
  EXPECT_TRUE(shown(k_home));
  EXPECT_FALSE(shown("/MenuCanvas/MainMenu/LanguagesPanel"));
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, TheStoreReturnsToTheHomePanel) {
  open();
  click(std::string(k_home) + "/Store");
  ASSERT_TRUE(shown("/MenuCanvas/MainMenu/StorePanel"));
  EXPECT_FALSE(shown(k_home));
  const auto* store = menu->store_panel->get_component<store_selection>();
  ASSERT_NE(store, nullptr);
  // The store is told which panel opened it, and its back button relies on that. The upgrades test
  // checks the same way back from another panel.
  EXPECT_EQ(store->prev_panel.get(), menu->main_menu_panel.get());
  click("/MenuCanvas/MainMenu/StorePanel/Card/BackButton");
  EXPECT_TRUE(shown(k_home));
  EXPECT_FALSE(shown("/MenuCanvas/MainMenu/StorePanel"));
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, PlayShowsTheLevelPagesAndALevelButtonLaunchesItsMissionThroughTheArmory) {
  // Written before open(), so that the level pages are built with level 2 already unlocked.
  Prefs::set(keys::levels_unlocked, 3);
  open();
  click(std::string(k_home) + "/Play");
  ASSERT_TRUE(shown("/MenuCanvas/MainMenu/LevelSelectionPanel"));
  // Find the unlocked button of level 2 among the page's buttons.
  Object* level_two = nullptr;
  for (LevelUnlockedHandler* h : engine->find_objects_of_type<LevelUnlockedHandler>()) {
    // The level number alone is not enough: a handler counts only if its own object also carries a
    // Button, since that is what gets clicked.
    if (h->MyLevel == 2 && h->game_object().get_component<Button>()) level_two = &h->game_object();
  }
  ASSERT_NE(level_two, nullptr) << "the level pages show no button for level 2";
  ASSERT_TRUE(level_two->get_component<Button>()->click());
  engine->step_frame();
  EXPECT_EQ(GameManager::level_no, 2);
  EXPECT_FALSE(shown("/MenuCanvas/MainMenu/LevelSelectionPanel"));
  ASSERT_TRUE(shown(k_armory));
  // Choosing a level sets the mission number but does not start loading yet; the armory comes in
  // between.
  EXPECT_FALSE(menu->loading_panel->active_self());
  // What this button does depends on how the armory was reached. After a level choice it saves the
  // weapon and starts the mission; opened from the home panel, it only leads back home.
  click(std::string(k_armory) + "/Weapon_1/Actions/Owned/PlayButton");
  EXPECT_TRUE(menu->loading_panel->active_self());
  EXPECT_EQ(Prefs::get(keys::MyWeapon), 1);
  // Loading runs over several frames, so the clock is moved on three seconds before the active
  // scene is checked.
  engine->advance(3.0);
  EXPECT_EQ(engine->scenes().active_scene_name(), "1");
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, TheArmoryButtonOpensTheWeaponPanelWhoseWaysOutLeadHome) {
  open();
  // Both ways out are tried on the same open menu, so the second round can only start if the first
  // really ended on the home panel.
  for (const char* way_out : {"/BackButton", "/Weapon_1/Actions/Owned/PlayButton"}) {
    SCOPED_TRACE(way_out);
    click(std::string(k_home) + "/Armory");
    ASSERT_TRUE(shown(k_armory));
    EXPECT_FALSE(shown(k_home));
    // The showcase camera goes on and off together with the weapon panel; left on, it would keep
    // running behind the home screen.
    EXPECT_TRUE(engine->find_path("/ShowcaseCamera")->active_self());
    click(std::string(k_armory) + way_out);
    EXPECT_TRUE(shown(k_home));
    EXPECT_FALSE(shown(k_armory));
    EXPECT_FALSE(engine->find_path("/ShowcaseCamera")->active_self());
    EXPECT_FALSE(menu->loading_panel->active_self());
  }
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, BackFromTheTestRangeTheArmoryOpensOnTheWeaponTried) {
  Prefs::set(keys::test_weapon_no, 4);
  // Static flags outlive a scene change, which is how the range can tell the next menu to open on
  // the armory. They have to be set before open().
  weapon_selection::reopen_on_menu_start = true;
  weapon_selection::reopen_from_main_menu = true;
  open();
  EXPECT_FALSE(shown(k_home));
  ASSERT_TRUE(shown(k_armory));
  EXPECT_TRUE(shown(std::string(k_armory) + "/Weapon_4"));
  // The menu uses the request up when it starts; if it stayed set, the following menu start would
  // open on the armory as well.
  EXPECT_FALSE(weapon_selection::reopen_on_menu_start);
  click(std::string(k_armory) + "/BackButton");
  EXPECT_TRUE(shown(k_home)) << "it was opened from home before the range";
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, UpgradesOpenOnTheEquippedWeaponAndLeadOnToTheArmoryThenHome) {
  // Weapon 3 is both unlocked and put in the first selection slot, so the panel has to follow the
  // saved choice and not simply show weapon 1.
  Prefs::set_int("weapons_unlocked_3", 1);
  Prefs::set(keys::weapon_sel_1, 3);
  open();
  click(std::string(k_home) + "/Upgrades");
  const std::string upgrades = "/MenuCanvas/MainMenu/WeaponUpgradePanel";
  ASSERT_TRUE(shown(upgrades));
  EXPECT_TRUE(shown(upgrades + "/Card/Upgrade_3"));
  EXPECT_FALSE(shown(upgrades + "/Card/Upgrade_1"));
  click(upgrades + "/Card/BackButton");
  // Back from the upgrades goes on to the armory, with the same weapon still shown, and only the
  // armory's own back button reaches home.
  ASSERT_TRUE(shown(k_armory));
  EXPECT_TRUE(shown(std::string(k_armory) + "/Weapon_3"));
  click(std::string(k_armory) + "/BackButton");
  EXPECT_TRUE(shown(k_home));
  // The store opened from the upgrade panel returns to it.
  click(std::string(k_home) + "/Upgrades");
  click(upgrades + "/Card/StoreButton");
  ASSERT_TRUE(shown("/MenuCanvas/MainMenu/StorePanel"));
  click("/MenuCanvas/MainMenu/StorePanel/Card/BackButton");
  EXPECT_TRUE(shown(upgrades));
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, CampaignFromTheModeChoiceLoadsTheNewestMission) {
  Prefs::set(keys::levels_unlocked, 6);
  open();
  click(std::string(k_home) + "/Play");
  click("/MenuCanvas/MainMenu/LevelSelectionPanel/Campaign");
  EXPECT_EQ(GameManager::ModeNum, 0);
  // With six levels unlocked the campaign picks number 6, the highest. It skips the armory, so no
  // further click is needed before the scene loads.
  EXPECT_EQ(GameManager::level_no, 6);
  engine->advance(3.0);
  EXPECT_EQ(engine->scenes().active_scene_name(), "1");
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, ExitAsksWhetherToRateThenNoQuits) {
  // Here -1 stands for a question not yet answered, so Exit has to ask first. No then stores 0 and
  // requests the quit.
  Prefs::set(keys::yes_no_rate_us, -1);
  open();
  click(std::string(k_home) + "/Exit");
  EXPECT_TRUE(shown("/MenuCanvas/MainMenu/WantToRate"));
  EXPECT_FALSE(engine->app().quit_requested());
  click("/MenuCanvas/MainMenu/WantToRate/Card/No");
  EXPECT_TRUE(engine->app().quit_requested());
  EXPECT_EQ(Prefs::get(keys::yes_no_rate_us), 0);
  EXPECT_EQ(errors(), "");
}

TEST_F(MainMenuScene, BuildsWithoutGameDataAndStillRuns) {
  Engine bare(EngineOptions::quiet());
  // Only the menu scene is registered here, straight from its build function, because the usual
  // set-up would load the data as well.
  bare.scenes().register_scene("main_menu", SceneDefinition{build_main_menu, {}});
  ASSERT_TRUE(bare.scenes().load_scene_now("main_menu"));
  bare.run_frames(2);
  const Object* home = bare.find_path(k_home);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->active_self());
  EXPECT_NE(bare.find_path("/MenuCanvas/MainMenu/MapSelection/Card/NoMaps"), nullptr);
  // Without a weapon catalogue there is no armory to open: home stays.
  for (const char* button : {"/Armory", "/Upgrades"}) {
    // The buttons still accept the click; the home panel has to stay because there is no weapon
    // panel to put in its place.
    ASSERT_TRUE(bare.find_path(std::string(k_home) + button)->get_component<Button>()->click());
    bare.step_frame();
    EXPECT_TRUE(home->active_self()) << button;
  }
}

}  // namespace
}  // namespace ih::test
