// One upgrade bar (inventory) and the clip-size blips on their own: levels bought one by one up
// to "UPGRADED", the coins it takes, the notice when they fall short, the percentage and its
// rolling number, prices that are no number, and the word in the player's language.
#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/armory/clip_size_controller.h"
#include "game/armory/inventory.h"
#include "game/state/pref_keys.h"
#include "game/store/reward_coins.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "tests/game/menus/language_fixture.h"
#include "tests/game/store/store_fixture.h"

namespace ih {
namespace {

using store_test::Heard;

// Exercises the upgrade bar and the clip-size blips without the rest of the armory. Levels and
// coins live in the preferences, which the tests write directly; the components turn them into a
// price label, a fill or lit blips, and a button that is shown or hidden. build() wires one bar to
// its labels, a hidden notice and a camera that hears the buying sound. After a level is changed
// behind the bar's back, fill_the_bar() has to be called before the bar shows it.
class UpgradeBarTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  Heard* cues = nullptr;
  reward_coins* notice_coins = nullptr;
  Object* notice = nullptr;
  Object* row = nullptr;
  inventory* bar = nullptr;
  Text* price = nullptr;
  Text* percent = nullptr;
  Image* fill = nullptr;
  Object* button = nullptr;

  /// A bar for weapon 2's damage from level 1 to 3 at prices 0, 10, 20, 30 (by level).
  void build(int full_bar_levels = 3) {
    // The batch spans the whole function, so the bar's name, weapon number and prices are set
    // before it first shows itself; without them it could not tell which level to read.
    CreationBatch batch(engine);
    Object& camera = engine.create_object("MainCamera");
    camera.set_tag(k_main_camera_tag);
    camera.add_component<Camera>();
    cues = &camera.add_component<Heard>();
    notice = &engine.create_object("Notice");
    notice->set_active(false);
    notice_coins = &notice->add_component<reward_coins>();
    row = &engine.create_object("DamageRow");
    price = &engine.create_object("Price", &row->transform()).add_component<Text>();
    percent = &engine.create_object("Percent", &row->transform()).add_component<Text>();
    fill = &engine.create_object("Fill", &row->transform()).add_component<Image>();
    button = &engine.create_object("UpgradeButton", &row->transform());
    bar = &row->add_component<inventory>();
    bar->inventory_name = "damage";
    bar->weapon_number = 2;
    // The top level that can be bought. full_bar_levels is separate: it is the level that counts
    // as 100 %, so the percentage test can use 20 while this stays 3.
    bar->final_value = 3;
    bar->upgrade_prices = {0, 10, 20, 30};
    bar->full_bar_levels = full_bar_levels;
    bar->upgrade_price_text = Ref<Text>(*price);
    bar->perccentage = Ref<Text>(*percent);
    bar->bar_image = Ref<Image>(*fill);
    bar->upgrade_btn = Ref<Object>(*button);
    bar->not_enough_coinobj = Ref<Object>(*notice);
  }
  // The rolling number takes k_rolling_frames frames, and one more frame writes the settled
  // percentage.
  void settle() { engine.run_frames(inventory::k_rolling_frames + 1); }
  // The fallback of -1 tells a missing key from a level that was really written.
  int level() { return Prefs::get_int("weapon_2_damage", -1); }
};

TEST_F(UpgradeBarTest, LevelsRiseOneByOneToUpgradedAndTheButtonGoes) {
  Prefs::set(keys::total_coins, 100);
  build();
  EXPECT_EQ(level(), 1) << "the missing key is written as the first level";
  // Each label shows the price of the next level: at level 1 it is prices[2] = 20, which takes 100
  // coins to 80, and then 30 takes 80 to 50.
  struct Step {
    int level;
    const char* price;
    int coins;
    bool button;
  } steps[] = {{1, "20", 100, true}, {2, "30", 80, true}, {3, "UPGRADED", 50, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.level);
    // The first round only looks at the bar as it was built, so three steps make two purchases.
    if (i > 0) bar->upgrade_pressed();
    engine.step_frame();
    EXPECT_EQ(level(), s.level);
    EXPECT_EQ(price->text, s.price);
    EXPECT_EQ(Prefs::get(keys::total_coins), s.coins);
    EXPECT_EQ(button->active_self(), s.button);
  }
  EXPECT_NE(price->game_object().get_component<Langauge_Changer_UI_Text>(), nullptr) << "the word is shown in the player's language";
  EXPECT_EQ(cues->count("play_buy_sound"), 2);
  // At the top nothing more is bought, whatever presses it.
  bar->upgrade_pressed();
  // The label now holds a word and the button is gone, but the handler can still be called, so it
  // must refuse by itself.
  EXPECT_EQ(level(), 3);
  EXPECT_EQ(Prefs::get(keys::total_coins), 50);
}

TEST_F(UpgradeBarTest, CoinsEqualToThePriceBuyAndOneLessOpensTheNotice) {
  struct Case {
    int coins;
    int level_after;
    int coins_after;
    bool notice_open;
  } cases[] = {{20, 2, 0, false}, {19, 1, 19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Prefs::set(keys::total_coins, c.coins);
    Prefs::set_int("weapon_2_damage", 1);
    // The bar is built once, after the first case's preferences are in place; the second case
    // reuses it and relies on the refresh below.
    if (!bar) build();
    bar->fill_the_bar();
    // Closed before each press, so an open notice can only come from this one.
    notice->set_active(false);
    bar->upgrade_pressed();
    EXPECT_EQ(level(), c.level_after);
    EXPECT_EQ(Prefs::get(keys::total_coins), c.coins_after);
    EXPECT_EQ(notice->active_self(), c.notice_open);
  }
  // The notice was told to return to the bar.
  EXPECT_EQ(notice_coins->prev_panel.get(), row);
}

TEST_F(UpgradeBarTest, ThePercentageIsFivePerLevelUpToAFullBar) {
  build(20);
  // With 20 levels to a full bar each is worth 5 %, so level 7 gives 35. Level 25 would give 125
  // and is held at 100, and level 0 shows an empty bar.
  struct Case {
    int level;
    int percent;
  } cases[] = {{1, 5}, {7, 35}, {10, 50}, {20, 100}, {25, 100}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::set_int("weapon_2_damage", c.level);
    bar->fill_the_bar();
    settle();
    EXPECT_EQ(bar->perccentage_no, c.percent);
    EXPECT_EQ(percent->text, std::to_string(c.percent) + "%");
    EXPECT_FLOAT_EQ(fill->fill_amount(), c.percent / 100.0f);
  }
}

TEST_F(UpgradeBarTest, TheRollingNumberRunsTenFramesEachTimeTheBarIsShown) {
  Prefs::set_int("weapon_2_damage", 2);
  build(20);  // level 2: 10 %
  // The second round starts from the hide and show at the end of the first, which has to bring
  // both the effect and the counter back to their start.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(bar->start_effect);
    for (int frame = 1; frame <= inventory::k_rolling_frames; ++frame) {
      engine.step_frame();
      EXPECT_EQ(bar->Counter, frame);
      // stoi reads the leading digits and ignores a sign after them, but throws on a label without
      // digits, so each rolling frame must show a number.
      const int rolled = std::stoi(percent->text);
      EXPECT_GE(rolled, 0);
      EXPECT_LT(rolled, 10) << "a rolling number stays below the settled one";
    }
    // The frame after the tenth ends the effect: the counter returns to 0 and the true value, 2 *
    // 5 = 10 %, replaces the rolling one.
    engine.step_frame();
    EXPECT_FALSE(bar->start_effect);
    EXPECT_EQ(bar->Counter, 0);
    EXPECT_EQ(percent->text, "10%");
    // Shown again: it rolls again from the start.
    row->set_active(false);
    row->set_active(true);
  }
}

TEST_F(UpgradeBarTest, APriceLabelThatIsNoNumberRefusesTheUpgradeAndNamesTheLabel) {
  // Plenty of coins, so a refusal can only come from the label.
  Prefs::set(keys::total_coins, 1000);
  build();
  // "12 coins" begins with a number, so reading only the leading digits would wrongly sell the
  // level; the whole label has to be numeric.
  for (const char* bad : {"", "12 coins", "x"}) {
    SCOPED_TRACE(bad);
    // Cleared each round, so a message left by an earlier label cannot satisfy the check.
    engine.log().clear();
    price->text = bad;
    bar->upgrade_pressed();
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(Prefs::get(keys::total_coins), 1000);
    bool named = false;
    for (const LogLine& line : engine.log().lines()) named = named || line.text.find("/DamageRow/Price") != std::string::npos;
    EXPECT_TRUE(named);
  }
}

TEST_F(UpgradeBarTest, APriceTableShorterThanTheLevelsLeavesNothingToBuy) {
  build();
  bar->upgrade_prices = {0, 10};  // no price for level 2
  bar->fill_the_bar();
  EXPECT_FALSE(button->active_self());
  EXPECT_EQ(price->text, "");
  // The price for level 2 would be at index 2, past the end of a table of two, so the bar stays at
  // level 1 and offers nothing.
  EXPECT_EQ(bar->next_invent_no, 1);
}

TEST_F(UpgradeBarTest, UpgradedIsShownThroughTheTranslations) {
  // The translations are in place before build(), because the label is already translated when the
  // bar first appears.
  test::LanguageFolder languages;
  languages.put(0, test::language_xml(0, "Francais", {{"UPGRADED", "AMELIORE"}}));
  languages.make_manager(engine);
  Prefs::set_int("weapon_2_damage", 3);
  build();
  EXPECT_EQ(price->text, "AMELIORE");
  // Shown again, the key stays the word it first had.
  row->set_active(false);
  // The label now reads AMELIORE. Taken as the key on this second showing, it would match no
  // entry, so the component has to keep the first word.
  row->set_active(true);
  EXPECT_EQ(price->text, "AMELIORE");
  EXPECT_EQ(price->game_object().get_component<Langauge_Changer_UI_Text>()->temp, "UPGRADED");
}

TEST(ClipSizeBlips, ShowTheLevelAndTheNextPriceUntilTheTop) {
  Engine engine{EngineOptions::quiet()};
  Object& row = engine.create_object("ClipRow");
  Text& price = engine.create_object("Price", &row.transform()).add_component<Text>();
  Object& button = engine.create_object("Button", &row.transform());
  auto& blips = row.add_component<clip_size_controller>();
  blips.weapon_number = 4;
  blips.final_value = 3;
  blips.upgrade_prices = {0, 5, 15, 25};
  blips.upgrade_price_text = Ref<Text>(price);
  blips.upgrade_btn = Ref<Object>(button);
  // Slot 0 is an empty reference so that a blip's index equals its level; loops over the blips
  // must start at 1.
  blips.blips.assign(1, Ref<Object>());
  for (int k = 1; k <= 3; ++k) blips.blips.emplace_back(engine.create_object("Blip" + std::to_string(k), &row.transform()));
  // The label is the price one level up: level 1 shows prices[2] = 15. Level 0 lights nothing and
  // shows prices[1] = 5, and at the top the label is left blank rather than showing a word.
  struct Case {
    int level;
    int lit;
    const char* price;
    bool button;
  } cases[] = {{1, 1, "15", true}, {2, 2, "25", true}, {3, 3, "", false}, {0, 0, "5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::set_int("weapon_4_clipsize", c.level);
    blips.show_level();
    int lit = 0;
    for (size_t k = 1; k < blips.blips.size(); ++k) lit += blips.blips[k]->active_self() ? 1 : 0;
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(price.text, c.price);
    EXPECT_EQ(button.active_self(), c.button);
  }
}

}  // namespace
}  // namespace ih
