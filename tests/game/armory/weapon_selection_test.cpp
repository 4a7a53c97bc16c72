// The weapon panel as the player meets it: first start, browsing, buying with and without the
// coins, equipping, the stored choice, prices that are no number, continue and back, the test
// range, the store and the upgrade view.
#include <gtest/gtest.h>

#include "game/armory/guns.h"
#include "game/mission/GameManager.h"
#include "game/store/reward_coins.h"
#include "tests/game/armory/armory_fixture.h"
#include "tests/game/ui/key_press.h"

namespace ih::armory_test {
namespace {

// Looks a key up in one recorded commit. A missing key gives -1, which no expectation here asks
// for, so it cannot pass as a stored 0. The value must have been written as an int32, because
// std::get throws on any other type.
int committed_int(const PrefMap& commit, const std::string& key) {
  auto it = commit.find(key);
  return it == commit.end() ? -1 : std::get<int32_t>(it->second);
}

TEST_F(ArmoryTest, FirstStartOwnsAndEquipsWeaponOneAndLocksTheRest) {
  open();
  EXPECT_EQ(shown_displays(), std::vector<int>{1});
  EXPECT_EQ(pref("weapon_sel_1"), 1);
  EXPECT_EQ(pref("current_weapon"), 1);
  EXPECT_TRUE(shown("/Weapon_1/Actions/Owned/EquippedBadge"));
  EXPECT_TRUE(shown("/Weapon_1/Actions/Owned/PlayButton"));
  EXPECT_FALSE(shown("/Weapon_1/Actions/Owned/EquipButton"));
  EXPECT_FALSE(shown("/Weapon_1/Actions/Locked"));
  // The bars wrote their first levels; game_data holds weapon 1's.
  EXPECT_EQ(pref("weapon_1_clipsize"), 1);
  EXPECT_EQ(game_data::Instance(engine).ist_clip_size, 1);
  EXPECT_EQ(game_data::Instance(engine).ist_damage, 1);
  EXPECT_EQ(game_data::Instance(engine).zoom, 1);
  for (int k = 1; k <= catalog->count(); ++k) {
    EXPECT_EQ(shown("/Weapon_1/Lock" + std::to_string(k)), k != 1) << "lock marker of weapon " << k;
  }
  for (int k = 2; k <= catalog->count(); ++k) {
    click("/WeaponButton/Pick" + std::to_string(k));
    EXPECT_EQ(pref("weapons_unlocked_" + std::to_string(k)), 0) << k;
    EXPECT_TRUE(shown(display(k) + "/Actions/Locked")) << k;
    EXPECT_FALSE(shown(display(k) + "/Actions/Owned")) << k;
    EXPECT_TRUE(shown(display(k) + "/Actions/TestButton")) << "a locked weapon can still be tried";
  }
  // The turning model of the shown weapon only, on the showcase camera.
  EXPECT_TRUE(engine.find_path("/Showcase_" + std::to_string(catalog->count()))->active_self());
  // Weapon 1 was on show first, so this proves that picking another weapon switches the old model
  // off. It needs a catalogue of at least two weapons.
  EXPECT_FALSE(engine.find_path("/Showcase_1")->active_self());
  EXPECT_TRUE(engine.find_path("/ShowcaseCamera")->active_self());
  EXPECT_EQ(warnings(), "");
}

// The rows form one walk from weapon 1: last, 1, 2, 4, 3. Each expectation holds only from where
// the row before it ended, so reordering or inserting a row changes the ones after it.
TEST_F(ArmoryTest, BrowsingWrapsBothWaysAndPicksByNumber) {
  open();
  const int last = catalog->count();
  struct Step {
    const char* button;
    int expected;
  } steps[] = {
      {"/WeaponButton/Previous", last},  // before the first comes the last
      {"/WeaponButton/Next", 1},         // after the last comes the first
      {"/WeaponButton/Next", 2},
      {"/WeaponButton/Pick4", 4},
      {"/WeaponButton/Previous", 3},
  };
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(panel->current_weapon, s.expected) << s.button;
    EXPECT_EQ(shown_displays(), std::vector<int>{s.expected}) << s.button;
  }
  // One click sound for each of the five rows; a row added to the table has to raise this number.
  EXPECT_EQ(cues->count("Click"), 5);
  EXPECT_EQ(panel->total_weapons, last);
}

TEST_F(ArmoryTest, TheKeyboardBrowsesActsAndBacks) {
  // Exactly the price of weapon 2, so the purchase by keyboard further down can go through. Escape
  // on the first confirmation must leave these coins untouched, or the second attempt would fail.
  Prefs::set(keys::total_coins, catalog->find(2)->price);
  open();
  const auto press = [&](KeyCode key) { test::press_key(engine, key); };
  press(KeyCode::Right);
  EXPECT_EQ(shown_displays(), std::vector<int>{2});
  press(KeyCode::Alpha5);
  EXPECT_EQ(shown_displays(), std::vector<int>{5});
  press(KeyCode::Left);
  press(KeyCode::Left);
  press(KeyCode::Left);
  EXPECT_EQ(shown_displays(), std::vector<int>{2});
  // Enter opens the confirmation; under it the panel's keys are quiet.
  press(KeyCode::Return);
  ASSERT_TRUE(shown("/BuyPanel_2"));
  press(KeyCode::Right);
  EXPECT_EQ(shown_displays(), std::vector<int>{2});
  press(KeyCode::Escape);
  EXPECT_FALSE(shown("/BuyPanel_2"));
  EXPECT_TRUE(armory.weapon_panel->active_self()) << "Escape closed only the confirmation";
  press(KeyCode::Return);
  press(KeyCode::Return);
  EXPECT_EQ(pref("weapons_unlocked_2"), 1);
  // Owned and equipped now: Enter continues, U opens the upgrades, Escape closes them.
  press(KeyCode::U);
  EXPECT_TRUE(shown("/UpgradePanel/Card/Upgrade_2"));
  press(KeyCode::Escape);
  EXPECT_FALSE(shown("/UpgradePanel"));
  // Each Escape closes one layer. With the upgrades gone, this one leaves the weapon panel, and
  // since open was called without the from-home argument it leads to the level panel.
  press(KeyCode::Escape);
  EXPECT_FALSE(armory.weapon_panel->active_self());
  EXPECT_TRUE(levels->active_self());
}

// With price P the first case ends at 0 coins, and the second starts at P - 1 and has to stay
// there, which pins the condition for a sale at coins >= price.
TEST_F(ArmoryTest, BuyingWithExactlyThePriceAndWithOneCoinLess) {
  const int price = catalog->find(2)->price;
  // The order of the cases matters: the first leaves weapon 2 equipped, and the refused one checks
  // that this choice survives.
  struct Case {
    int coins;
    bool bought;
  } cases[] = {{price, true}, {price - 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Prefs::set(keys::total_coins, c.coins);
    open();
    click("/WeaponButton/Pick2");
    click("/Weapon_2/Actions/Locked/BuyButton");
    ASSERT_TRUE(shown("/BuyPanel_2"));
    // Counted after the confirmation is open, so commits made by opening and browsing are left out
    // and only those caused by Yes are judged.
    const size_t commits_before = commits.size();
    click("/BuyPanel_2/Card/Yes");
    EXPECT_FALSE(shown("/BuyPanel_2"));
    const PrefMap& commit = commits.back();
    if (c.bought) {
      // Owned, equipped, selected for the mission and paid, all in the purchase's commit.
      ASSERT_EQ(commits.size(), commits_before + 1);
      // With all of these in a single commit, the coins cannot be saved as spent without the
      // weapon being saved as owned, or the other way round.
      EXPECT_EQ(committed_int(commit, "total_coins"), 0);
      EXPECT_EQ(committed_int(commit, "weapons_unlocked_2"), 1);
      EXPECT_EQ(committed_int(commit, "weapon_sel_1"), 2);
      EXPECT_EQ(committed_int(commit, "MyWeapon"), 2);
      EXPECT_EQ(committed_int(commit, "current_weapon"), 2);
      EXPECT_TRUE(shown("/Weapon_2/Actions/Owned/EquippedBadge"));
      EXPECT_TRUE(shown("/Weapon_2/Actions/Owned/PlayButton"));
      EXPECT_EQ(cues->count("play_buy_sound"), 1);
      EXPECT_FALSE(store.not_enough_panel->active_self());
    } else {
      // Nothing reached the disk; the notice covers the panel and returns to it.
      for (size_t i = commits_before; i < commits.size(); ++i) {
        for (const char* key : {"total_coins", "weapons_unlocked_2", "weapon_sel_1", "MyWeapon"}) {
          EXPECT_EQ(commits[i].count(key), 0u) << key;
        }
      }
      EXPECT_EQ(pref("total_coins"), price - 1);
      EXPECT_EQ(pref("weapons_unlocked_2"), 0);
      EXPECT_EQ(pref("weapon_sel_1"), 2) << "the first case equipped weapon 2";
      ASSERT_TRUE(store.not_enough_panel->active_self());
      EXPECT_EQ(store.notice->prev_panel.get(), armory.weapon_panel);
      ASSERT_TRUE(store.not_enough_panel->transform().find("Card/OkButton")->game_object().get_component<Button>()->click());
      engine.step_frame();
      EXPECT_FALSE(store.not_enough_panel->active_self());
      EXPECT_TRUE(armory.weapon_panel->active_in_hierarchy());
      EXPECT_EQ(shown_displays(), std::vector<int>{2});
    }
    armory.weapon_panel->set_active(false);
    // The second case starts from a locked weapon 2 again, with weapon 2 left equipped.
    Prefs::set_int("weapons_unlocked_2", 0);
  }
}

TEST_F(ArmoryTest, AnOwnedWeaponOffersEquipAndOnlyTheEquippedOneOffersToContinue) {
  Prefs::set_int("weapons_unlocked_3", 1);
  open();
  click("/WeaponButton/Pick3");
  EXPECT_TRUE(shown("/Weapon_3/Actions/Owned/EquipButton"));
  EXPECT_FALSE(shown("/Weapon_3/Actions/Owned/PlayButton"));
  EXPECT_FALSE(shown("/Weapon_3/Actions/Owned/EquippedBadge"));
  click("/Weapon_3/Actions/Owned/EquipButton");
  EXPECT_EQ(pref("weapon_sel_1"), 3);
  EXPECT_TRUE(shown("/Weapon_3/Actions/Owned/PlayButton"));
  EXPECT_TRUE(shown("/Weapon_3/Actions/Owned/EquippedBadge"));
  EXPECT_FALSE(shown("/Weapon_3/Actions/Owned/EquipButton"));
  // Equip stores the choice in weapon_sel_1, while MyWeapon has to stay untouched until the player
  // continues. Buying differs, as a purchase writes both at once.
  EXPECT_EQ(pref("MyWeapon"), -12345) << "the mission's weapon is written on continue";
  // Weapon 1 is no longer the equipped one.
  click("/WeaponButton/Pick1");
  EXPECT_TRUE(shown("/Weapon_1/Actions/Owned/EquipButton"));
  EXPECT_FALSE(shown("/Weapon_1/Actions/Owned/PlayButton"));
}

TEST_F(ArmoryTest, TheStoredEquippedWeaponChoosesTheDisplay) {
  Prefs::set_int("weapons_unlocked_3", 1);
  // 0 counts as no choice yet and falls back to weapon 1 in silence, while 99 and -4 are outside
  // the catalogue and fall back with a warning. 3 is owned and kept as it is.
  struct Case {
    int stored;
    int shown;
    bool warned;
  } cases[] = {{0, 1, false}, {3, 3, false}, {99, 1, true}, {-4, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.log().clear();
    Prefs::set(keys::weapon_sel_1, c.stored);
    open();
    EXPECT_EQ(shown_displays(), std::vector<int>{c.shown});
    EXPECT_EQ(panel->current_weapon, c.shown);
    // The correction is stored too: after a stored 99 the preference reads 1, so the next opening
    // has nothing left to correct.
    EXPECT_EQ(pref("weapon_sel_1"), c.shown);
    EXPECT_EQ(warnings().find("not in the catalogue") != std::string::npos, c.warned);
    armory.weapon_panel->set_active(false);
  }
}

TEST_F(ArmoryTest, APriceLabelThatIsNoNumberRefusesThePurchaseAndSaysWhichLabel) {
  // Plenty of coins, so that the refusal has to come from the label and not from a lack of money.
  Prefs::set(keys::total_coins, 100000);
  open();
  click("/WeaponButton/Pick2");
  Text* price = at("/Weapon_2/Actions/Locked/Price")->get_component<Text>();
  // Each string would slip through a looser parser in its own way: 1,500 read up to the comma
  // would sell the weapon for 1 coin, an empty text or abc could count as 0, -5 would raise the
  // coins to 100005, and 99999999999 is beyond a 32-bit int, whose largest value is 2147483647.
  for (const char* bad : {"1,500", "", "abc", "-5", "99999999999"}) {
    SCOPED_TRACE(bad);
    engine.log().clear();
    price->text = bad;
    click("/Weapon_2/Actions/Locked/BuyButton");
    click("/BuyPanel_2/Card/Yes");
    EXPECT_EQ(pref("total_coins"), 100000);
    EXPECT_EQ(pref("weapons_unlocked_2"), 0);
    EXPECT_FALSE(shown("/BuyPanel_2"));
    EXPECT_NE(warnings().find(std::string(k_panel) + "/Weapon_2/Actions/Locked/Price"), std::string::npos)
        << warnings();
  }
}

TEST_F(ArmoryTest, TheBarsLeaveTheirLevelsAndTheCopyPutsTheEquippedWeaponsBack) {
  Prefs::set_int("weapons_unlocked_2", 1);
  Prefs::set(keys::weapon_sel_1, 2);
  // Three different levels, so a bar writing into another's field would show. The stability level
  // is the one that arrives in zoom: 5 is stored here and 5 is expected there.
  Prefs::set_int("weapon_2_clipsize", 3);
  Prefs::set_int("weapon_2_damage", 2);
  Prefs::set_int("weapon_2_stability", 5);
  open();
  EXPECT_EQ(game_data::Instance(engine).ist_clip_size, 3);
  EXPECT_EQ(game_data::Instance(engine).ist_damage, 2);
  EXPECT_EQ(game_data::Instance(engine).zoom, 5);
  // Three bullets for clip level 3, and the statistics as the player reads them.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(shown("/Weapon_2/Stats/clipsizeStat/Bullet" + std::to_string(k)), k <= 3) << k;
  }
  const WeaponSpec& rifle = *catalog->find(2);
  // The expected text is built from the catalogue with the fraction cut off, so changing the
  // rifle's damage figures does not break the check.
  EXPECT_EQ(at("/Weapon_2/Stats/damageStat/Value")->get_component<Text>()->text,
            std::to_string(static_cast<int>(rifle.damage.value_at(2))) + " per hit");
  // Browsing lets the bars write ist_clip_size; continuing repairs it.
  click("/WeaponButton/Pick1");
  click("/WeaponButton/Pick2");
  click("/Weapon_2/Actions/Owned/PlayButton");
  EXPECT_EQ(game_data::Instance(engine).ist_clip_size, 3);
  EXPECT_EQ(pref("MyWeapon"), 2);
}

TEST_F(ArmoryTest, ContinueAndBackGoWhereThePanelWasOpenedFrom) {
  // Back returns to wherever the panel was opened from. Continue returns home when opened from
  // home, but from a level it starts the loading screen with "1" and shows neither menu.
  struct Case {
    bool from_home;
    const char* button;
    bool home_after;
    bool levels_after;
    const char* loading;
  } cases[] = {
      {true, "/Weapon_1/Actions/Owned/PlayButton", true, false, nullptr},
      {false, "/Weapon_1/Actions/Owned/PlayButton", false, false, "1"},
      {true, "/BackButton", true, false, nullptr},
      {false, "/BackButton", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.from_home ? " from home" : " from a level"));
    // The listener keeps its messages across rows, so it is cleared; otherwise the start_loading
    // of the second row would be counted again in the third.
    loading_heard->messages.clear();
    loading->set_active(false);
    levels->set_active(false);
    open(c.from_home);
    click(c.button);
    EXPECT_FALSE(armory.weapon_panel->active_self());
    EXPECT_EQ(home->active_self(), c.home_after);
    EXPECT_EQ(levels->active_self(), c.levels_after);
    // The flag has to be cleared on both ways out, or a later opening from a level would be taken
    // as one from home.
    EXPECT_FALSE(panel->coming_from_main_menu);
    if (c.loading) {
      ASSERT_EQ(loading_heard->count("start_loading"), 1);
      EXPECT_EQ(std::get<std::string>(loading_heard->messages.back().second), c.loading);
      EXPECT_TRUE(loading->active_self());
    } else {
      EXPECT_EQ(loading_heard->count("start_loading"), 0);
    }
  }
  EXPECT_EQ(pref("MyWeapon"), 1);
}

TEST_F(ArmoryTest, ContinueNeverTakesALockedWeaponToTheMission) {
  open();
  // A locked weapon offers no continue button, so the handlers are called directly to reach this
  // state.
  panel->next_weapon_btn_click(3);  // locked
  panel->next_pressed();
  EXPECT_EQ(pref("MyWeapon"), 1);
  EXPECT_EQ(pref("weapon_sel_1"), 1);
  EXPECT_NE(warnings().find("weapon 3 is locked"), std::string::npos);
}

TEST_F(ArmoryTest, TheTestRangeButtonLoadsTheRangeAndTheMenuWillReopenThePanel) {
  open(true);
  click("/WeaponButton/Pick4");
  click("/Weapon_4/Actions/TestButton");
  EXPECT_EQ(pref("test_weapon_no"), 4);
  EXPECT_FALSE(armory.weapon_panel->active_self());
  ASSERT_EQ(loading_heard->count("start_loading"), 1);
  EXPECT_EQ(std::get<std::string>(loading_heard->messages.back().second), "assult_scene");
  // Both are static members, so they outlive the panel object and can still be read when the menu
  // starts again after the range.
  EXPECT_TRUE(weapon_selection::reopen_on_menu_start);
  EXPECT_TRUE(weapon_selection::reopen_from_main_menu);
  EXPECT_EQ(pref("MyWeapon"), -12345) << "trying a weapon does not arm the mission with it";
}

TEST_F(ArmoryTest, TheStoreOpenedFromThePanelReturnsToIt) {
  open();
  click("/WeaponButton/Pick3");
  click("/StoreButton");
  EXPECT_TRUE(store.panel->active_self());
  EXPECT_FALSE(armory.weapon_panel->active_self());
  EXPECT_EQ(store.selection->prev_panel.get(), armory.weapon_panel);
  // The store is outside the weapon panel, so its button is clicked on the object itself and the
  // frame is stepped by hand.
  ASSERT_TRUE(store.back_button->click());
  engine.step_frame();
  EXPECT_FALSE(store.panel->active_self());
  EXPECT_TRUE(armory.weapon_panel->active_self());
}

TEST_F(ArmoryTest, TheUpgradeViewShowsTheWeaponsBarsAndTheDisplayReadsTheNewLevels) {
  Prefs::set(keys::total_coins, 10000);
  Prefs::set_int("weapons_unlocked_2", 1);
  open();
  click("/WeaponButton/Pick2");
  click("/Weapon_2/Actions/Owned/UpgradeButton");
  EXPECT_TRUE(shown("/UpgradePanel/Card/Upgrade_2"));
  EXPECT_FALSE(shown("/UpgradePanel/Card/Upgrade_1"));
  EXPECT_FALSE(shown("/WeaponButton"));
  click("/UpgradePanel/Card/Upgrade_2/damageRow/UpgradeButton");
  EXPECT_EQ(pref("weapon_2_damage"), 2);
  const WeaponSpec& rifle = *catalog->find(2);
  // The price table is indexed by the level being bought: going from 1 to 2 costs prices[2].
  EXPECT_EQ(pref("total_coins"), 10000 - rifle.damage.prices[2]);
  click("/UpgradePanel/Card/BackButton");
  EXPECT_FALSE(shown("/UpgradePanel"));
  EXPECT_TRUE(shown("/WeaponButton"));
  EXPECT_EQ(shown_displays(), std::vector<int>{2});
  // The display was first shown at damage level 1, so the text for level 2 proves that it read the
  // level again on return.
  EXPECT_EQ(at("/Weapon_2/Stats/damageStat/Value")->get_component<Text>()->text,
            std::to_string(static_cast<int>(rifle.damage.value_at(2))) + " per hit");
}

TEST_F(ArmoryTest, TheNoticeOfAnUpgradeBarReturnsToTheUpgradeView) {
  Prefs::set(keys::total_coins, 0);
  open();
  click("/Weapon_1/Actions/Owned/UpgradeButton");
  click("/UpgradePanel/Card/Upgrade_1/clipsizeRow/UpgradeButton");
  ASSERT_TRUE(store.not_enough_panel->active_self());
  EXPECT_EQ(pref("weapon_1_clipsize"), 1);
  ASSERT_TRUE(store.not_enough_panel->transform().find("Card/OkButton")->game_object().get_component<Button>()->click());
  engine.step_frame();
  EXPECT_TRUE(shown("/UpgradePanel/Card/Upgrade_1"));
  EXPECT_FALSE(store.not_enough_panel->active_self());
}

TEST_F(ArmoryTest, TheMainMenusUpgradePanelShowsItsWeaponAndGoesOnToTheArmory) {
  // Indexed from 0: 1 is weapon 2; a number past the displays shows the first.
  for (const auto& [asked, shown_index] : {std::pair{99, 0}, std::pair{1, 1}}) {
    // 99 goes first and 1 last, because the back_pressed part below expects guns[1] to have been
    // on show.
    SCOPED_TRACE(asked);
    GameManager::weapon_upgrade_no = asked;
    // The number is static and taken up when the panel is enabled, so the panel is turned off
    // first to force a new read.
    armory.upgrade_panel->set_active(false);
    armory.upgrade_panel->set_active(true);
    engine.step_frame();
    EXPECT_EQ(armory.upgrade->current_weapon, shown_index);
    for (size_t k = 0; k < armory.upgrade->guns.size(); ++k) {
      EXPECT_EQ(armory.upgrade->guns[k]->active_self(), static_cast<int>(k) == shown_index) << k;
    }
  }
  // Drops whatever the rows above logged, leaving only the warnings of back_pressed for the last
  // check.
  engine.log().clear();
  Object& tutorial = engine.create_object("Tutorial");
  // The tagged objects carry no component that could answer, so messages sent to them go unheard,
  // and that must not be logged as a warning.
  tutorial.set_tag("forced_failed_tut");
  Object& banner = engine.create_object("Banner");
  banner.set_tag("custom_banner");
  Prefs::set(keys::my_custom_level_fail_tut_purchase, 1);
  armory.upgrade->back_pressed();
  engine.step_frame();
  EXPECT_FALSE(armory.upgrade_panel->active_self());
  EXPECT_TRUE(armory.weapon_panel->active_self());
  EXPECT_FALSE(armory.upgrade->guns[1]->active_self());
  EXPECT_EQ(warnings(), "") << "SwitchNext and screen_change need no receiver";
}

}  // namespace
}  // namespace ih::armory_test
