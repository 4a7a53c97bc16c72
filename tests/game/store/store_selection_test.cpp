/*
 * Checks the store panel from the player's side: buying packs and armour, being refused, leaving
 * by back or play, pausing a mission and marking tabs. A test sets the scene's flags, builds it,
 * writes the starting coins and counts, opens the store from some panel and then calls the handler
 * a button would call. Results are read from the saved preferences, the recorded commits, sound
 * cues, banners and loading messages, and from which panels are active. Preferences and the time
 * scale are reached through static calls, so they are shared state rather than members of one
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/items/store_item_controller.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"
#include "tests/game/store/store_fixture.h"

namespace ih::store_test {
namespace {

// std::get throws if the committed value holds another type, so a count saved as anything but a
// 32-bit integer fails the test instead of being converted.
int committed_int(const PrefValue& v) { return std::get<int32_t>(v); }

enum class Kind { medic, air_strike };

void buy(store_selection& store, Kind kind, Object& button) {
  if (kind == Kind::medic) store.buy_medic_pack(&button);
  else store.buy_air_strike_pack(&button);
}

// Must pair with buy(): the kind that selects the handler also selects the preference that handler
// is expected to raise.
const keys::IntKey& count_key(Kind kind) {
  return kind == Kind::medic ? keys::medic_pack_count : keys::air_strike_count;
}

TEST(StorePurchase, PaysThePriceAndAddsThePackInOneCommit) {
  // The expected values are coins - price and stored + items, written out by hand so that the test
  // does not repeat the store's arithmetic. In the last row 1000 - 480 leaves 520 coins and 2 + 6
  // gives 8 strikes. Rows where the price equals the coins pin the limit: having exactly enough is
  // enough.
  struct Case {
    const char* name;
    Kind kind;
    int coins, stored, items, price;
    int coins_after, stored_after;
  };
  const Case cases[] = {
      {"price equal to the coins leaves none", Kind::medic, 100, 0, 2, 100, 0, 2},
      {"pack of 2 on top of 3 kits", Kind::medic, 500, 3, 2, 100, 400, 5},
      {"air strikes, price equal to the coins", Kind::air_strike, 270, 1, 3, 270, 0, 4},
      {"air strikes added to those stored", Kind::air_strike, 1000, 2, 6, 480, 520, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per row keeps the commits, cues and labels of one purchase out of the next one's
    // counts.
    StoreScene s;
    s.build();
    Prefs::set(keys::total_coins, c.coins);
    Prefs::set(count_key(c.kind), c.stored);
    Object& button = s.pack(c.items, c.price);
    Text& coins_label = s.object("CoinsLabel").add_component<Text>();
    coins_label.game_object().add_component<show_values>().type = value_type::coins;
    s.open_from(s.home);
    // Counted after opening, so that writes made while setting up are not taken for the purchase's
    // own.
    const size_t commits_before = s.commits.size();

    buy(*s.store, c.kind, button);
    // The commit is looked for only after this frame; the handler alone is not expected to have
    // written it.
    s.engine.step_frame();

    EXPECT_EQ(Prefs::get(keys::total_coins), c.coins_after);
    EXPECT_EQ(Prefs::get(count_key(c.kind)), c.stored_after);
    // Coins and items reached the disk together, in the commit of the purchase's frame.
    ASSERT_EQ(s.commits.size(), commits_before + 1);
    const PrefMap& commit = s.commits.back();
    // These two assertions stop the test before the reads below, where at() would throw and find()
    // would yield an end iterator that must not be dereferenced.
    ASSERT_TRUE(commit.count("total_coins"));
    ASSERT_TRUE(commit.count(count_key(c.kind).name));
    EXPECT_EQ(committed_int(commit.at("total_coins")), c.coins_after);
    EXPECT_EQ(committed_int(commit.find(count_key(c.kind).name)->second), c.stored_after);
    // The store's copies and the labels follow at once.
    EXPECT_EQ(s.store->total_coins, c.coins_after);
    // The store keeps its own totals beside the preferences, so both have to be compared with the
    // same expected count.
    EXPECT_EQ(c.kind == Kind::medic ? s.store->total_medi_pack : s.store->total_air_strike_pack, c.stored_after);
    EXPECT_EQ(coins_label.text, std::to_string(c.coins_after));
    EXPECT_EQ(s.cues->count("play_buy_sound"), 1);
    EXPECT_FALSE(s.notice_object->active_self());
  }
}

// With 99 coins against a price of 100 the purchase is one coin short, the closest refusal to the
// accepted case of equal amounts.
TEST(StorePurchase, WithTooFewCoinsNothingChangesAndTheNoticeReturnsToTheStore) {
  for (const Kind kind : {Kind::medic, Kind::air_strike}) {
    SCOPED_TRACE(kind == Kind::medic ? "medical kits" : "air strikes");
    StoreScene s;
    s.build();
    Prefs::set(keys::total_coins, 99);
    Prefs::set(count_key(kind), 3);
    Object& button = s.pack(2, 100);
    s.open_from(s.home);
    const size_t commits_before = s.commits.size();

    buy(*s.store, kind, button);
    s.engine.step_frame();

    EXPECT_EQ(Prefs::get(keys::total_coins), 99);
    EXPECT_EQ(Prefs::get(count_key(kind)), 3);
    EXPECT_EQ(s.commits.size(), commits_before) << "a refused purchase wrote something";
    EXPECT_TRUE(s.notice_object->active_self());
    // The notice has to know the store as its previous panel, or ok_pressed() below would have no
    // way back to it.
    EXPECT_EQ(s.notice->prev_panel.get(), s.store_object);
    EXPECT_EQ(s.cues->count("play_buy_sound"), 0);
    // A refusal still answers the press with the ordinary click, but not with the purchase sound.
    EXPECT_EQ(s.cues->count("Click"), 1);

    // OK on the notice brings the player back to the store, still open.
    s.notice->ok_pressed();
    EXPECT_FALSE(s.notice_object->active_self());
    EXPECT_TRUE(s.store_object->active_self());
  }
}

// The price is taken from the label's text, so the whole text has to be a number. A parser that
// stopped at the first letter would read "1OO" as 1 and sell the pack for one coin, leaving 999
// instead of 1000.
TEST(StorePurchase, APriceLabelThatIsNotANumberRefusesThePurchase) {
  StoreScene s;
  s.build();
  Prefs::set(keys::total_coins, 1000);
  Prefs::set(keys::medic_pack_count, 1);
  Object& button = s.pack(2, 100);
  s.open_from(s.home);
  ASSERT_EQ(StoreScene::price_label(button).text, "100");  // filled when the button started
  // Changed after opening, because the button fills its label when it starts and would overwrite
  // an earlier edit.
  StoreScene::price_label(button).text = "1OO";            // a letter O typed for a zero

  s.store->buy_medic_pack(&button);
  s.engine.step_frame();

  EXPECT_EQ(Prefs::get(keys::total_coins), 1000);
  EXPECT_EQ(Prefs::get(keys::medic_pack_count), 1);
  // The warning has to quote the label as it stands, so that the mistyped one can be found.
  EXPECT_TRUE(s.engine.log().contains(LogLevel::Warning, "\"1OO\""));
  EXPECT_TRUE(s.engine.log().contains("purchase refused"));
  EXPECT_FALSE(s.notice_object->active_self()) << "a bad label is not a lack of coins";
  EXPECT_EQ(s.cues->count("play_buy_sound"), 0);
}

// Covers both ways to lack the data: an object without the component, and no object at all.
// Neither call may crash or take coins.
TEST(StorePurchase, AButtonWithoutPurchaseDataBuysNothing) {
  StoreScene s;
  s.build();
  Prefs::set(keys::total_coins, 1000);
  s.open_from(s.home);
  Object& plain = s.object("PlainButton");
  s.store->buy_air_strike_pack(&plain);
  s.store->buy_medic_pack(nullptr);
  EXPECT_EQ(Prefs::get(keys::total_coins), 1000);
  // The key must be absent, not merely zero: a refused purchase does not even store an unchanged
  // count.
  EXPECT_FALSE(Prefs::has(keys::air_strike_count));
  EXPECT_TRUE(s.engine.log().contains("carries no purchase_meta"));
}

TEST(StorePurchase, ArmourIsBoughtOnceWithAClick) {
  StoreScene s;
  s.build();
  Prefs::set(keys::total_coins, 5000);
  // Starts at 1 so that the 0 expected after the purchase proves the store wrote it.
  Prefs::set(keys::armour_selected, 1);
  Object& armour = s.pack(1, 2000);
  Object& owned_mark = s.object("Owned", false);
  s.store->armour_owned_mark = Ref<Object>(owned_mark);
  s.open_from(s.home);
  EXPECT_FALSE(owned_mark.active_self());

  s.store->buy_armour_pack(&armour);
  EXPECT_TRUE(owned_mark.active_self());
  // 5000 - 2000 leaves 3000. No frame is stepped here, so the new values must be readable as soon
  // as the handler returns.
  EXPECT_EQ(Prefs::get(keys::total_coins), 3000);
  EXPECT_EQ(Prefs::get(keys::armour_equipped), 1);
  EXPECT_EQ(Prefs::get(keys::armour_selected), 0);
  EXPECT_EQ(s.cues->count("Click"), 1);
  EXPECT_EQ(s.cues->count("play_buy_sound"), 0);

  // Owning it already, a second press takes nothing.
  s.store->buy_armour_pack(&armour);
  EXPECT_EQ(Prefs::get(keys::total_coins), 3000);
  // The press is still answered with a click although nothing is sold, which brings the count from
  // 1 to 2.
  EXPECT_EQ(s.cues->count("Click"), 2);

  // The first scene has already equipped the armour, so the last checks hold only if building a
  // second scene starts from fresh preferences.
  StoreScene poor;
  poor.build();
  Prefs::set(keys::total_coins, 1999);
  Object& dear = poor.pack(1, 2000);
  poor.open_from(poor.home);
  poor.store->buy_armour_pack(&dear);
  EXPECT_EQ(Prefs::get(keys::total_coins), 1999);
  EXPECT_FALSE(Prefs::has(keys::armour_equipped));
  EXPECT_TRUE(poor.notice_object->active_self());
  EXPECT_EQ(poor.notice->prev_panel.get(), poor.store_object);
}

TEST(StoreInMission, PausesWhileOpenAndResumesWhenClosed) {
  StoreScene s;
  // Set before build(), as is with_ads in the tests below, so that the scene is built with it.
  s.mission = true;
  s.build();
  s.engine.step_frame();
  ASSERT_EQ(Time::time_scale(), 1.0f);

  // The HUD switches the store on and tells it where to return.
  s.store_object->set_active(true);
  // Read before any frame is stepped: the pause has to come from switching the store on, or the
  // mission would run on until the next update.
  EXPECT_EQ(Time::time_scale(), 0.0f) << "paused from the moment it shows";
  s.store_object->send_message("set_prev_panel", Ref<Object>(s.ingame));
  s.engine.step_frame();
  EXPECT_TRUE(s.store->is_game_play);
  EXPECT_EQ(Time::time_scale(), 0.0f);

  s.store->back_pressed();
  EXPECT_FALSE(s.store_object->active_self());
  EXPECT_TRUE(s.ingame->active_self());
  EXPECT_EQ(Time::time_scale(), 1.0f);

  s.store_object->set_active(true);
  EXPECT_EQ(Time::time_scale(), 0.0f) << "paused again when reopened";
  s.store->play_btn_pressed();  // the mission has not ended: play only returns
  EXPECT_FALSE(s.store_object->active_self());
  EXPECT_TRUE(s.ingame->active_self());
  EXPECT_FALSE(s.loading->active_self());
  // Neither the loading panel nor a loading message may appear, since either would restart a
  // mission still being played.
  EXPECT_EQ(s.loading_heard->messages.size(), 0u);
  EXPECT_EQ(Time::time_scale(), 1.0f);
}

TEST(StoreInMenu, NeverPausesAndClosingSetsNormalTime) {
  StoreScene s;
  s.build();
  s.open_from(s.home);
  EXPECT_FALSE(s.store->is_game_play);
  EXPECT_EQ(Time::time_scale(), 1.0f);
  // Leaving sets the scale to 1 and does not restore an earlier value: 0.25 before closing becomes
  // 1, not 0.25.
  Time::set_time_scale(0.25f);  // whatever left time slowed, the store hands back normal time
  s.store->back_pressed();
  EXPECT_EQ(Time::time_scale(), 1.0f);
}

TEST(StoreInMission, PlayAfterTheEndRestartsTheMission) {
  StoreScene s;
  s.mission = true;
  s.build();
  GameManager& manager = s.object("GameManager").add_component<GameManager>();
  Object* fail_panel = &s.object("LevelFailPanel", false);
  s.open_from(fail_panel);

  // Set once the store is already open, so the play button must look at the flag when pressed and
  // not remember it from opening.
  manager.game_end_called = true;
  s.store->play_btn_pressed();
  EXPECT_FALSE(s.store_object->active_self());
  EXPECT_TRUE(s.loading->active_self());
  ASSERT_EQ(s.loading_heard->messages.size(), 1u);
  // A restart sends a different message from the menu's start, which sends start_loading with a
  // scene name.
  EXPECT_EQ(s.loading_heard->messages[0].first, "start_loading_loaded");
  EXPECT_FALSE(fail_panel->active_self()) << "the mission restarts instead";
  EXPECT_EQ(Time::time_scale(), 1.0f);
  EXPECT_EQ(s.cues->count("Click"), 1);
}

TEST(StoreInMission, BackAfterTheEndReturnsToTheFailedPanel) {
  StoreScene s;
  s.mission = true;
  s.with_ads = true;
  s.build();
  Object* fail_panel = &s.object("LevelFailPanel", false);  // switched off as the store opened
  s.open_from(fail_panel);
  s.store->back_pressed();
  EXPECT_TRUE(fail_panel->active_self());
  EXPECT_EQ(s.ads->hides, 1);
  EXPECT_TRUE(s.ads->banners.empty());
}

TEST(StoreInMenu, PlayStartsTheMissionScene) {
  StoreScene s;
  s.build();
  s.open_from(s.weapon_selection);
  s.store->play_btn_pressed();
  EXPECT_FALSE(s.store_object->active_self());
  EXPECT_TRUE(s.loading->active_self());
  ASSERT_EQ(s.loading_heard->messages.size(), 1u);
  EXPECT_EQ(s.loading_heard->messages[0].first, "start_loading");
  // The scene is passed as a string; a number would make std::get throw.
  EXPECT_EQ(std::get<std::string>(s.loading_heard->messages[0].second), "1");
}

TEST(StoreInMenu, BackShowsTheBannerOfThePanelItReturnsTo) {
  struct Case {
    const char* name;
    // A pointer to member, because the panels belong to a scene that is built only inside the
    // loop; s.*c.panel then picks the panel of that row's scene.
    Object* StoreScene::*panel;
    bool hides;
    std::vector<BANNERTYPE> banners;
  };
  const Case cases[] = {
      {"home hides the banner", &StoreScene::home, true, {}},
      {"level selection", &StoreScene::level_selection, false, {BANNERTYPE::LevelSelectionBanner}},
      {"any other panel", &StoreScene::weapon_selection, false, {BANNERTYPE::SimpleBanner}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScene s;
    s.with_ads = true;
    s.build();
    Object* covered = s.*c.panel;
    covered->set_active(false);  // the menu hides the panel the store covers
    s.open_from(covered);
    EXPECT_EQ(s.store->ads_obj(), &s.ads->game_object());

    s.store->back_pressed();
    EXPECT_EQ(s.ads->hides, c.hides ? 1 : 0);
    // Compares the whole list, so a banner shown twice fails as surely as a wrong one.
    EXPECT_EQ(s.ads->banners, c.banners);
    EXPECT_TRUE(covered->active_self());
    EXPECT_FALSE(s.store_object->active_self());
    EXPECT_EQ(s.cues->count("Click"), 1);
  }
}

TEST(StoreInMenu, WorksWithoutAnAdsObject) {
  StoreScene s;
  s.build();
  s.open_from(s.level_selection);
  // Without ads the lookup gives null, and closing must still bring back the covered panel.
  EXPECT_EQ(s.store->ads_obj(), nullptr);
  s.store->back_pressed();
  EXPECT_TRUE(s.level_selection->active_self());
}

TEST(StoreInMission, APurchaseRecountsTheMissionsItems) {
  StoreScene s;
  s.mission = true;
  s.build();
  Prefs::set(keys::total_coins, 500);
  Prefs::set(keys::air_strike_count, 0);
  Prefs::set(keys::medic_pack_count, 0);
  Object& items_object = s.object("Items");
  items_object.set_tag("store_item_controller");
  store_item_controller& items = items_object.add_component<store_item_controller>();
  Object& button = s.pack(3, 270);
  s.open_from(s.ingame);
  ASSERT_EQ(items.air_strike_count, 0);

  s.store->buy_air_strike_pack(&button);
  // No frame passes between the purchase and this check, so the running mission's count must go
  // from 0 to 3 within the call.
  EXPECT_EQ(items.air_strike_count, 3);
}

TEST(StoreTabs, OnlyTheAskedForTabIsMarked) {
  StoreScene s;
  s.build();
  Object& medic_mark = s.object("MedicMark");
  Object& air_mark = s.object("AirMark");
  // The position in this list is the tab number: 0 marks the medic tab, 1 the air strike tab.
  s.store->tab_highlights = {Ref<Object>(medic_mark), Ref<Object>(air_mark)};

  // Chosen before opening, so the store must keep the number when it starts instead of going back
  // to the first tab.
  s.store->active_panel_no = 1;  // the HUD's air strike button asks for its tab
  s.open_from(s.ingame);
  EXPECT_FALSE(medic_mark.active_self());
  EXPECT_TRUE(air_mark.active_self());

  s.store->panel_active_click(0);
  EXPECT_TRUE(medic_mark.active_self());
  EXPECT_FALSE(air_mark.active_self());
  // One click in all: opening on a chosen tab is silent, and the sound belongs to the press.
  EXPECT_EQ(s.cues->count("Click"), 1);
}

}  // namespace
}  // namespace ih::store_test
