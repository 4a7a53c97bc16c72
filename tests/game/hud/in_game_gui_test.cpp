/*
 * Drives the in-game HUD through a fixture and checks the widgets, stored preferences, recorded
 * sounds, ad calls and loading messages that result. Creation and start both read stored
 * preferences and static mission state, so start-up values are written before the HUD is built. A
 * test then presses buttons by direct call or by a message sent through the manager object, and
 * moves the clock with advance() where an effect is delayed. Table-driven tests mostly build a
 * fresh fixture per row, so one row's panels and logs don't leak into the next.
 */
#include <gtest/gtest.h>

#include "game/kit/kit_events.h"
#include "game/menus/links.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "hud_fixture.h"

namespace ih::hud_test {
namespace {

// A missing key counts as on and is written back as 1. A stored value is read as zero or non-zero
// and left alone, so 7 switches auto-shoot on and is still 7 afterwards. The fire button shows in
// all four rows, whichever way the switch stands.
TEST(InGameGUIStartUp, AutoShootSettingDecidesTheSwitchAndTheFireButtonStaysOn) {
  struct Case {
    bool stored;  // false: key absent (first start)
    int value;
    bool on;
  };
  for (const Case c : {Case{false, 0, true}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 7, true}}) {
    HudFixture f;
    if (c.stored) Prefs::set(keys::AutoShoot, c.value);
    f.build_and_start();
    SCOPED_TRACE(c.stored ? "AutoShoot=" + std::to_string(c.value) : std::string("AutoShoot absent"));
    EXPECT_EQ(f.gui->Active, c.on);
    EXPECT_EQ(f.crosshair_script->IsAutoShootAllowed, c.on);
    EXPECT_EQ(f.gui->AutoShootImage->sprite, c.on ? f.on_face : f.off_face);
    EXPECT_TRUE(f.gui->FireButton->active_self());
    EXPECT_EQ(Prefs::get(keys::AutoShoot), c.stored ? c.value : 1) << "only a missing key is written";
  }
}

// Splits start-up into its two phases: build() only creates the HUD, and the first step_frame()
// runs its start. Values checked between the two must come from creation.
TEST(InGameGUIStartUp, CreationAndStartReadTheirStateInOrder) {
  HudFixture f;
  Prefs::set(keys::Music, "yes");
  Prefs::set(keys::video_watched, 3);
  GameManager::level_no = 7;
  // The two counters differ so that the labels show which one feeds them: the 4 ends up in
  // PlayerDeathsCount and the 2 in EnemyDeathCount.
  GameManager::soldier_killed = 4;
  GameManager::player_killed = 2;
  // Raised beforehand so the test can tell who clears it: it is still true after creation and
  // false once start has run.
  InGameGUI::agent_arrive_or_not = true;
  f.build();
  // Created: counters, health, radar, screen; start has not run yet.
  EXPECT_EQ(f.gui->PlayerDeathsCount->text, "4");
  EXPECT_EQ(f.gui->EnemyDeathCount->text, "2");
  EXPECT_EQ(f.gui->player_health, 100);
  EXPECT_EQ(f.gui->Mode, 0);
  EXPECT_TRUE(f.radar->active_self());
  EXPECT_EQ(f.gui->Radar.get(), f.radar);
  EXPECT_EQ(f.engine.app().sleep_timeout, k_sleep_never);
  EXPECT_EQ(f.engine.app().orientation, ScreenOrientation::LandscapeLeft);
  // Still 0 although GameManager::level_no is already 7, because the HUD copies the mission number
  // in start.
  EXPECT_EQ(f.gui->level_no, 0);
  EXPECT_TRUE(InGameGUI::agent_arrive_or_not);

  f.engine.step_frame();
  // The mute keys hold text, and "yes" means muted. Only the music key was written here, and the
  // sound switch comes up unmuted.
  EXPECT_TRUE(f.gui->isMusicMute);
  EXPECT_FALSE(f.gui->isSoundMute);
  EXPECT_EQ(f.gui->level_no, 7);
  EXPECT_FALSE(f.gui->can_fire);
  EXPECT_FALSE(InGameGUI::agent_arrive_or_not);
  EXPECT_EQ(Prefs::get(keys::video_watched), 3) << "an existing value is kept";
  // This fixture was built without with_ads, so start has to cope with finding no ad object.
  EXPECT_EQ(f.gui->ads_obj(), nullptr);
  EXPECT_FALSE(f.gui->store_controller);
}

TEST(InGameGUIStartUp, MissingVideoWatchedIsWrittenAsZeroAndTheFailureTipsAreSet) {
  HudFixture f;
  f.build_and_start();
  EXPECT_TRUE(Prefs::has(keys::video_watched));
  EXPECT_EQ(Prefs::get(keys::video_watched), 0);
  EXPECT_EQ(f.gui->failure_string[0], "Losing health too soon?\nGet a med kit and last longer!");
  EXPECT_EQ(f.gui->failure_string[3],
            "Feeling overwhelmed?\nOrder in the airforce to \n eliminate the resistance");
}

// One press has to change four things together: the HUD's Active flag, the crosshair's permission,
// the stored preference and the button face. A second press brings all four back, and each press
// makes one click.
TEST(InGameGUIAutoShoot, SwitchFlipsTheSettingTheFaceAndClicks) {
  HudFixture f;
  f.build_and_start();
  ASSERT_TRUE(f.gui->Active);
  f.gui->AutoShootButtonPressed();
  EXPECT_FALSE(f.gui->Active);
  EXPECT_FALSE(f.crosshair_script->IsAutoShootAllowed);
  EXPECT_EQ(Prefs::get(keys::AutoShoot), 0);
  EXPECT_EQ(f.gui->AutoShootImage->sprite, f.off_face);
  f.gui->AutoShootButtonPressed();
  EXPECT_TRUE(f.gui->Active);
  EXPECT_TRUE(f.crosshair_script->IsAutoShootAllowed);
  EXPECT_EQ(Prefs::get(keys::AutoShoot), 1);
  EXPECT_EQ(f.gui->AutoShootImage->sprite, f.on_face);
  EXPECT_TRUE(f.gui->FireButton->active_self());
  EXPECT_EQ(f.cues->count("Click"), 2);
}

// Pausing withdraws the crosshair's permission but leaves Active and the preference alone, which
// is what lets resume put the player's own choice back.
TEST(InGameGUIPause, PauseStopsTimeAndAutoShootAndResumeRestoresBoth) {
  HudFixture f;
  f.with_ads = true;
  f.build_and_start();
  f.gui->paused_btn_pressed();
  EXPECT_FALSE(f.crosshair_script->IsAutoShootAllowed);
  EXPECT_TRUE(f.gui->Active) << "the HUD's copy of the setting stays";
  EXPECT_EQ(Time::time_scale(), 0.0f);
  EXPECT_EQ(f.gui->Mode, 1);
  EXPECT_TRUE(f.gui->pause_panel->active_self());
  EXPECT_FALSE(f.gui->GamePlayCanvas->active_self());
  EXPECT_FALSE(f.gui->GamePLayUiCanvas->active_self());
  EXPECT_EQ(f.ad_manager->banners, std::vector<BANNERTYPE>{BANNERTYPE::PauseBanner});
  ASSERT_EQ(f.ad_manager->interstitials.size(), 1u);
  EXPECT_EQ(f.ad_manager->interstitials[0].first, INTERSTITIALTYPE::PauseInterstitial);
  EXPECT_FALSE(f.ad_manager->interstitials[0].second) << "shown without the date check";

  // Undoes the pause step by step: time scale back to 1, Mode back to 0, panels swapped and the
  // banner hidden once. The click count reaches 2, one for each button.
  f.gui->resume_pressed();
  EXPECT_TRUE(f.crosshair_script->IsAutoShootAllowed);
  EXPECT_EQ(Prefs::get(keys::AutoShoot), 1);
  EXPECT_EQ(Time::time_scale(), 1.0f);
  EXPECT_EQ(f.gui->Mode, 0);
  EXPECT_FALSE(f.gui->pause_panel->active_self());
  EXPECT_TRUE(f.gui->GamePlayCanvas->active_self());
  EXPECT_TRUE(f.gui->GamePLayUiCanvas->active_self());
  EXPECT_EQ(f.ad_manager->hides, 1);
  EXPECT_EQ(f.cues->count("Click"), 2);
}

// Resume must follow the stored choice rather than switch auto-shoot on regardless, or a pause
// would override a player who had turned it off.
TEST(InGameGUIPause, ResumeKeepsAutoShootOffWhenItWasSwitchedOff) {
  HudFixture f;
  Prefs::set(keys::AutoShoot, 0);
  f.build_and_start();
  f.gui->paused_btn_pressed();
  f.gui->resume_pressed();
  EXPECT_FALSE(f.crosshair_script->IsAutoShootAllowed);
  EXPECT_EQ(Prefs::get(keys::AutoShoot), 0);
}

// Two delays run in scaled time: the end mode comes after 1 s and the headshot banner hides after
// 3 s. With 0.5 s gone before the pause, the 5 s spent paused add nothing. After resuming, 0.6 s
// makes 1.1 s, enough for the end mode only, and 2.0 s more makes 3.1 s, which hides the banner.
TEST(InGameGUIPause, PauseFreezesTheHeadshotHideAndTheEndMode) {
  HudFixture f;
  f.build_and_start();
  f.gui->PlayHeadShot();
  f.gui->game_is_ended(true);
  f.advance(0.5);
  f.gui->paused_btn_pressed();
  f.advance(5.0);
  EXPECT_TRUE(f.headshot->active_self()) << "the 3 s hide waits in scaled time";
  EXPECT_EQ(f.gui->Mode, 1) << "the end mode waits too";
  f.gui->resume_pressed();
  f.advance(0.6);
  EXPECT_EQ(f.gui->Mode, 2);
  EXPECT_TRUE(f.headshot->active_self());
  f.advance(2.0);
  EXPECT_FALSE(f.headshot->active_self());
}

// A second headshot does not cancel the hide timer of the first. With headshots at 0 s and 2.0 s,
// the banner is still up at 2.9 s and gone at 3.1 s, not at 5 s as the second timer alone would
// give.
TEST(InGameGUIHeadShot, EachHeadshotRestartsTheBannerAndTheFirstHideStillRuns) {
  HudFixture f;
  f.build_and_start();
  f.engine.service<KitEvents>().notify_head_shot();  // the kit's hook reaches the HUD
  EXPECT_TRUE(f.headshot->active_self());
  f.advance(2.0);
  // Switched off by hand so that the check after the next call proves PlayHeadShot enables the
  // image again, not just the object around it.
  f.gui->HeadShotImage->set_enabled(false);
  f.gui->PlayHeadShot();
  EXPECT_TRUE(f.gui->HeadShotImage->enabled());
  EXPECT_TRUE(f.headshot->active_self());
  f.advance(0.9);
  EXPECT_TRUE(f.headshot->active_self());
  f.advance(0.2);
  EXPECT_FALSE(f.headshot->active_self()) << "hidden 3 s after the first headshot";
}

// The hook lives in the KitEvents service, which is still there after the HUD is destroyed. The
// HUD therefore has to clear it, or a later headshot would be reported to an object that no longer
// exists.
TEST(InGameGUIHeadShot, ADestroyedHudLetsGoOfTheKitHook) {
  HudFixture f;
  f.build_and_start();
  ASSERT_TRUE(static_cast<bool>(f.engine.service<KitEvents>().head_shot));
  f.engine.destroy(*f.gui);
  f.engine.step_frame();
  EXPECT_FALSE(static_cast<bool>(f.engine.service<KitEvents>().head_shot));
}

// Ending the mission is guarded by is_game_ended: the first call fixes the outcome, pays the coins
// and unlocks the next level. Later calls still clear Playing_first_time but do none of the rest.
TEST(InGameGUIEnd, ARepeatedEndCallOnlyWritesPlayingFirstTime) {
  HudFixture f;
  Prefs::set(keys::total_coins, 0);
  Prefs::set(keys::levels_unlocked, 1);
  GameManager::level_no = 1;
  GameManager::soldier_killed = 3;
  f.build_and_start();
  Prefs::set(keys::Playing_first_time, 1);
  f.gui->game_is_ended(true);
  EXPECT_EQ(Prefs::get(keys::Playing_first_time), 0);
  EXPECT_TRUE(f.gui->is_game_ended);
  // The exact reward isn't pinned here. The amount is kept only to show that the second call adds
  // nothing to it.
  const int paid = Prefs::get(keys::total_coins);
  EXPECT_GT(paid, 0);

  // Set back to 1 so that the second call's write can be seen; left at 0, the next check would
  // pass even if nothing were written.
  Prefs::set(keys::Playing_first_time, 1);
  f.manager->send_message("game_is_ended", false);
  EXPECT_EQ(Prefs::get(keys::Playing_first_time), 0);
  EXPECT_TRUE(f.gui->game_status) << "the first outcome stands";
  EXPECT_EQ(Prefs::get(keys::total_coins), paid) << "scored once";
  EXPECT_EQ(Prefs::get(keys::levels_unlocked), 2);
  // The end mode is delayed by 1 s, so Mode is still 0 at 0.9 s and becomes 2 by 1.1 s.
  f.advance(0.9);
  EXPECT_EQ(f.gui->Mode, 0);
  f.advance(0.2);
  EXPECT_EQ(f.gui->Mode, 2);
}

// Damage is taken from a full 100, not from the current health, which is why 0 gives 100 right
// after a row that ended at 0. The result is held at 0 or above, and whatever exceeds 100 becomes
// shield: -20 gives 120, split into 100 and 20. For INT32_MIN the surplus would be 2147483648, one
// more than an int holds, so the shield stops at INT32_MAX.
TEST(InGameGUIHealth, HealthChangesSplitsIntoHealthAndShield) {
  struct Case {
    int damage, health, shield;
  };
  HudFixture f;
  f.build_and_start();
  for (const Case c : {Case{-20, 100, 20}, Case{130, 0, 0}, Case{0, 100, 0}, Case{26, 74, 0},
                       Case{100, 0, 0}, Case{INT32_MIN, 100, INT32_MAX}}) {
    // A leftover value that no row expects, showing that the shield is overwritten on each call,
    // to 0 when there is no surplus.
    f.gui->shield_value = 99;
    f.gui->health_changes(c.damage);
    EXPECT_EQ(f.gui->player_health, c.health) << c.damage;
    EXPECT_EQ(f.gui->shield_value, c.shield) << c.damage;
  }
}

// The three exits share time restoration, the loading panel, one click and one loading message.
// They differ in whether they clear Playing_first_time and in whether they move on to the next
// mission.
TEST(InGameGUILeave, EveryWayOutRestoresTimeAndGoesThroughTheLoadingPanel) {
  struct Case {
    void (InGameGUI::*press)();
    const char* message;
    const char* scene;  // null: no argument
    bool writes_playing_first_time;
    int next_level;
  };
  const Case cases[] = {
      {&InGameGUI::restart_btn_pressed, "start_loading_loaded", nullptr, true, 4},
      {&InGameGUI::home_btn_pressed, "start_loading", "main_menu", true, 4},
      {&InGameGUI::next_button_pressed, "start_loading", "main_menu", false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::string(c.scene ? " main_menu" : ""));
    HudFixture f;
    GameManager::level_no = 4;
    f.build_and_start();
    // Leaving from the pause panel matters because time stands at 0 there; without the reset, the
    // next scene would begin frozen.
    f.gui->paused_btn_pressed();
    Prefs::set(keys::Playing_first_time, 1);
    // Taken after the pause, whose own click is already in the log, so that only the exit button's
    // click is counted below.
    const int clicks = f.cues->count("Click");
    (f.gui->*c.press)();
    EXPECT_EQ(Time::time_scale(), 1.0f);
    EXPECT_TRUE(f.gui->loading_obj->active_self());
    ASSERT_EQ(f.loading_log->entries.size(), 1u);
    EXPECT_EQ(f.loading_log->entries[0].name, c.message);
    if (c.scene) {
      EXPECT_EQ(std::get<std::string>(f.loading_log->entries[0].arg), c.scene);
    } else {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(f.loading_log->entries[0].arg));
    }
    EXPECT_EQ(f.cues->count("Click"), clicks + 1);
    EXPECT_EQ(Prefs::get(keys::Playing_first_time), c.writes_playing_first_time ? 0 : 1);
    EXPECT_EQ(GameManager::level_no, c.next_level);
    EXPECT_EQ(f.gui->level_no, c.next_level);
    // The next button alone asks for a weapon selection, and it is also the only row that raises
    // the mission from 4 to 5, so the level serves as the test for both.
    EXPECT_EQ(GameManager1::make_weapon_selection, c.next_level == 5);
  }
}

TEST(InGameGUISwitches, MusicAndSoundStoreTheStateWithTheirClickOrder) {
  struct Case {
    bool sound;        // the sound switch, else the music switch
    const char* stored_before;
    const char* stored_after;
    bool muted_after;
    // The mute state the cue log noted as each click was played. It captures the order of click
    // and change, which the final state can't show.
    std::vector<bool> muted_at_each_click;
  };
  // Music clicks once before its state changes, so the log holds the old state. Sound clicks after
  // the change, and switching it on adds an earlier click while still muted, hence two entries.
  const Case cases[] = {
      {true, "yes", "no", false, {true, false}},  // switching sound on: the first click still muted
      {true, "no", "yes", true, {true}},
      {false, "yes", "no", false, {true}},         // music: one click, before the change
      {false, "no", "yes", true, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound ? "sound " : "music ") + c.stored_before);
    HudFixture f;
    Prefs::set(c.sound ? keys::Sound : keys::Music, c.stored_before);
    // The run-wide switch mirrors the stored one, as the audio state holder makes it.
    (c.sound ? GameManager1::isSoundMute : GameManager1::isMusicMute) = std::string(c.stored_before) == "yes";
    f.build_and_start();
    Object& button = f.object("switch");
    // Records what the HUD sends back to the pressed button. The sound switch must answer with
    // sprite_swap2 and the music switch with sprite_swap, never the other's message.
    auto& button_log = button.add_component<MessageLog>();
    if (c.sound) f.manager->send_message("sound_clicked", Ref<Object>(button));
    else f.manager->send_message("music_clicked", Ref<Object>(button));

    std::vector<bool> muted_at_clicks;
    for (const auto& e : f.cues->entries) {
      if (e.name == "Click") muted_at_clicks.push_back(c.sound ? e.sound_muted_then : e.music_muted_then);
    }
    EXPECT_EQ(muted_at_clicks, c.muted_at_each_click);
    EXPECT_EQ(Prefs::get(c.sound ? keys::Sound : keys::Music), c.stored_after);
    EXPECT_EQ(c.sound ? f.gui->isSoundMute : f.gui->isMusicMute, c.muted_after);
    EXPECT_EQ(c.sound ? GameManager1::isSoundMute : GameManager1::isMusicMute, c.muted_after);
    EXPECT_EQ(button_log.count(c.sound ? "sprite_swap2" : "sprite_swap"), 1);
    EXPECT_EQ(button_log.count(c.sound ? "sprite_swap" : "sprite_swap2"), 0);
  }
}

// The stock is checked before the strike flag. With none left the press opens the store and leaves
// the flag as it was; with some left it requests a strike only if none is under way.
TEST(InGameGUIConsumables, AirStrikeButtonOpensTheStoreOrLaunchesOneStrikeAtATime) {
  struct Case {
    int strikes;
    bool under_way;
    bool opens_store;
    bool requests_strike;
  };
  const Case cases[] = {
      {0, false, true, false},
      {0, true, true, false},  // no strikes: the store opens even while one is under way
      {2, true, false, false},
      {2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.strikes) + (c.under_way ? " under way" : " idle"));
    HudFixture f;
    f.with_ads = true;
    f.build_and_start();
    f.gui->set_items_gui_values(c.strikes, 0, 0);
    f.gui->AirStrikePressed = c.under_way;
    // A tab number the button doesn't choose, so an untouched store still reads 5 and an opened
    // one reads 1.
    f.store->active_panel_no = 5;
    f.manager->send_message("air_strike_pressed");

    EXPECT_EQ(f.gui->store_panel->active_self(), c.opens_store);
    EXPECT_EQ(f.store->active_panel_no, c.opens_store ? 1 : 5);
    EXPECT_EQ(f.store_log->count("set_prev_panel"), c.opens_store ? 1 : 0);
    if (c.opens_store) {
      // The store is told which panel it was opened from, here the in-game one; the failed panel
      // passes itself instead.
      EXPECT_EQ(std::get<Ref<Object>>(f.store_log->last("set_prev_panel")->arg), f.gui->ingame_penel);
      EXPECT_EQ(f.ad_manager->banners, std::vector<BANNERTYPE>{BANNERTYPE::SimpleBanner});
      EXPECT_EQ(f.gui->Mode, 0) << "the mission is not paused";
    }
    EXPECT_EQ(f.gui->AirStrikePressed, c.under_way || c.requests_strike);
    EXPECT_EQ(f.cues->count("play_request_air_strike"), c.requests_strike ? 1 : 0);
  }
}

// The arguments of set_items_gui_values are air strikes, medical kits and shields, in that order.
// A kit count of 0 sends the press to store tab 0, while 2 leaves the store closed.
TEST(InGameGUIConsumables, MedicalKitButtonOpensTheKitTabWhenNoneAreLeft) {
  HudFixture f;
  f.build_and_start();
  f.gui->set_items_gui_values(3, 0, 1);
  EXPECT_EQ(f.gui->air_strike_count->text, "3");
  EXPECT_EQ(f.gui->medi_kit_count->text, "0");
  EXPECT_EQ(f.gui->total_shields, 1);
  f.store->active_panel_no = 1;
  f.gui->medi_kit_pressed();
  EXPECT_TRUE(f.gui->store_panel->active_self());
  EXPECT_EQ(f.store->active_panel_no, 0);
  EXPECT_EQ(std::get<Ref<Object>>(f.store_log->last("set_prev_panel")->arg), f.gui->ingame_penel);

  f.gui->store_panel->set_active(false);
  f.gui->set_items_gui_values(3, 2, 1);
  f.gui->medi_kit_pressed();
  EXPECT_FALSE(f.gui->store_panel->active_self()) << "a kit is used instead";
}

TEST(InGameGUIConsumables, StoreButtonsOfTheFailedAndRewardPanels) {
  HudFixture f;
  f.build_and_start();
  f.gui->level_fail_panel->set_active(true);
  f.gui->buy_button_pressed();
  EXPECT_TRUE(f.gui->store_panel->active_self());
  EXPECT_FALSE(f.gui->level_fail_panel->active_self());
  EXPECT_EQ(std::get<Ref<Object>>(f.store_log->last("set_prev_panel")->arg), f.gui->level_fail_panel);
  EXPECT_EQ(f.cues->count("play_click_sound"), 1);

  f.gui->coins_add_pressed();
  EXPECT_TRUE(f.gui->not_enough_panel->active_self());
  // Closed by hand because coming from buy_button_pressed it is still open, and the check that
  // close_reward_panel opens it would prove nothing.
  f.gui->store_panel->set_active(false);
  f.gui->close_reward_panel();
  EXPECT_FALSE(f.gui->reward_panel->active_self());
  EXPECT_FALSE(f.gui->not_enough_panel->active_self());
  EXPECT_TRUE(f.gui->store_panel->active_self());
}

// The prompt is due on mission 1 and on multiples of 3, provided rate_us_pressed is still 0. So 4
// and 5 give none, 6 gives one, and 6 with the button already pressed gives none.
TEST(InGameGUIRate, RateChoiceShowsThePromptForTheFirstMissionAndEveryThird) {
  struct Case {
    int mission;
    int pressed;
    bool prompt;
  };
  for (const Case c : {Case{4, 0, false}, Case{5, 0, false}, Case{6, 0, true}, Case{1, 0, true},
                       Case{6, 1, false}}) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " pressed " + std::to_string(c.pressed));
    HudFixture f;
    Prefs::set(keys::rate_us_pressed, c.pressed);
    // -1 stands for a question not yet asked; yes_or_no() replaces it with 1 or 0.
    Prefs::set(keys::yes_no_rate_us, -1);
    GameManager::level_no = c.mission;
    f.build_and_start();
    // Opened first because answering without a due prompt must close this panel as well, while a
    // due prompt leaves it open.
    f.gui->share_us_panel->set_active(true);
    f.gui->oprn_rate_check();
    ASSERT_TRUE(f.gui->want_to_rate->active_self()) << "never asked: the question comes first";
    f.gui->yes_or_no(1);
    EXPECT_FALSE(f.gui->want_to_rate->active_self());
    EXPECT_EQ(Prefs::get(keys::yes_no_rate_us), 1);
    EXPECT_EQ(f.gui->rate_us_panel->active_self(), c.prompt);
    EXPECT_EQ(f.gui->share_us_panel->active_self(), c.prompt) << "hidden with the rate prompt";
    EXPECT_EQ(f.cues->count("Click"), 1);
  }
}

// Mission 6 would be due for the prompt, so it is the stored 0 that keeps both the question and
// the prompt away on the second check.
TEST(InGameGUIRate, ADeclinedQuestionIsNotAskedAgain) {
  HudFixture f;
  Prefs::set(keys::yes_no_rate_us, -1);
  GameManager::level_no = 6;
  f.build_and_start();
  f.gui->oprn_rate_check();
  f.gui->yes_or_no(0);
  EXPECT_FALSE(f.gui->want_to_rate->active_self());
  EXPECT_EQ(Prefs::get(keys::yes_no_rate_us), 0);
  f.gui->oprn_rate_check();
  EXPECT_FALSE(f.gui->want_to_rate->active_self());
  EXPECT_FALSE(f.gui->rate_us_panel->active_self());
}

// Missions 3 and 4 sit on either side of the threshold, with the answer still at -1 so that
// nothing else holds the question back.
TEST(InGameGUIRate, TheSuccessEffectAsksFromTheFourthMissionOn) {
  for (const int mission : {3, 4}) {
    HudFixture f;
    Prefs::set(keys::yes_no_rate_us, -1);
    GameManager::level_no = mission;
    f.build_and_start();
    f.gui->success_effect_completed();
    EXPECT_EQ(f.gui->want_to_rate->active_self(), mission == 4) << "mission " << mission;
  }
}

TEST(InGameGUILinks, RateButtonOpensTheStorePageOnceAndRemembersIt) {
  HudFixture f;
  links::rate_us_link = "market://details?id=com.ironhollow.front";
  links::more_games_link = "https://example.org/developer";
  f.build_and_start();
  f.gui->rate_us_pressed();
  f.gui->open_more_games();
  EXPECT_EQ(f.engine.app().opened_urls(),
            (std::vector<std::string>{links::rate_us_link, links::more_games_link}));
  EXPECT_EQ(Prefs::get(keys::rate_us_pressed), 1);
  EXPECT_EQ(f.cues->count("Click"), 1) << "the more-games button makes no click";
}

// The stored choice is clamped to the three sets, 0 to 2, before it is used as an index: 9 shows
// set 2 and -3 shows set 0.
TEST(InGameGUILoadOut, OnlyTheChosenWeaponSetShowsAndABadChoiceIsHeldInRange) {
  struct Case {
    int stored;
    int shown;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{9, 2}, Case{-3, 0}}) {
    HudFixture f;
    f.build_and_start();
    // Written after start, so the call below has to read the preference afresh.
    Prefs::set(keys::SelectedLoadOut, c.stored);
    f.gui->UpdateLoadOutGui();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.gui->WeaponButtons[static_cast<size_t>(i)]->active_self(), i == c.shown)
          << "stored " << c.stored << " set " << i;
    }
  }
}

TEST(InGameGUISmallOperations, PermitToFireGiftPanelAndMissiles) {
  HudFixture f;
  f.build_and_start();
  f.manager->send_message("permit_to_fire");
  // The permission arrives with a delay: not yet at 0.25 s, but there by 0.35 s.
  f.advance(0.25);
  EXPECT_FALSE(f.gui->can_fire);
  f.advance(0.1);
  EXPECT_TRUE(f.gui->can_fire);

  Object& gift = f.object("gift");
  InGameGUI::IsGiftShown = true;
  f.gui->GiftOkPressed(&gift);
  EXPECT_FALSE(gift.active_self());
  EXPECT_FALSE(InGameGUI::IsGiftShown);

  // The saved count is only ever lowered to what remains: 6 drops to 4, and a later 9 leaves it at
  // 4.
  Prefs::set(keys::saved_missiles, 6);
  f.gui->rocket_remaining = 4;
  f.gui->check_for_rockets();
  EXPECT_EQ(Prefs::get(keys::saved_missiles), 4);
  f.gui->rocket_remaining = 9;
  f.gui->check_for_rockets();
  EXPECT_EQ(Prefs::get(keys::saved_missiles), 4);
}

}  // namespace
}  // namespace ih::hud_test
