/*
 * Checks what the end of a mission pays, unlocks and shows. Each HUD test sets static counters and
 * preferences, starts the fixture and then calls game_is_ended(), which settles coins and progress
 * at once and opens the result panels later. The tests step to just before and just after each
 * delay to pin it down. Random coin factors are made predictable by seeding the engine after its
 * first frame, right before the call that draws. The kill-sharing functions are static and are
 * also tested without a HUD, and the last tests cover bonus payments and the coin limit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "engine/random/random.h"
#include "game/hud/Share.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "hud_fixture.h"

namespace ih::hud_test {
namespace {

/// A seed whose first draw of the coin factor (20 to 24) is `r`.
uint32_t seed_drawing(int r) {
  // The loop ends only on a match, so r must lie between 20 and 24; range() leaves out its upper
  // bound of 25.
  for (uint32_t seed = 1;; ++seed) {
    RandomGenerator g(seed);
    if (g.range(20, 25) == r) return seed;
  }
}

/// The coin factor the engine will draw next for a seed.
int first_factor(uint32_t seed) {
  // The bounds must equal those the HUD draws with, and the engine must be seeded with no other
  // draw in between, or the predicted factor is not the one used.
  RandomGenerator g(seed);
  return g.range(20, 25);
}

// When unlocked equals level, the mission is the newest one; when it is greater, the mission is
// being replayed.
struct Mission {
  int level;
  int unlocked;
  int kills;
  int heads;
};

// Writes static values and preferences, so call it before build_and_start(), whose first frame may
// read them. Mode 0 is the campaign.
void set_up_campaign(const Mission& m, int coins_before) {
  GameManager::ModeNum = 0;
  GameManager::level_no = m.level;
  GameManager::soldier_killed = m.kills;
  GameManager::head_shot_count = m.heads;
  Prefs::set(keys::levels_unlocked, m.unlocked);
  Prefs::set(keys::total_coins, coins_before);
}

// With factor 22, ten kills give 220 and three head shots give 15. The newest mission adds 5 * 5 +
// 20 = 45, and 280 doubled is 560. A replay lacks the 45, so 235 doubled is 470.
TEST(InGameGUIResults, CampaignWinPaysDoubledCoinsAndUnlocksOnlyTheNewestMission) {
  struct Case {
    Mission mission;
    int paid;
    int unlocked_after;
  };
  const Case cases[] = {
      {{5, 5, 10, 3}, 560, 6},  // 220 + 15 + the mission bonus 45, doubled
      {{5, 8, 10, 3}, 470, 8},  // a replay: no bonus, no unlock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levels_unlocked " + std::to_string(c.mission.unlocked));
    HudFixture f;
    f.with_ads = true;
    set_up_campaign(c.mission, 1000);
    f.build_and_start();
    // Seeded after the first frame so that no draw made during start-up uses up the chosen factor.
    f.engine.random().seed(seed_drawing(22));
    f.gui->game_is_ended(true);

    // Paid and unlocked at once, before any view.
    EXPECT_EQ(f.gui->total_coins, c.paid);
    EXPECT_EQ(Prefs::get(keys::total_coins), 1000 + c.paid);
    EXPECT_EQ(Prefs::get(keys::levels_unlocked), c.unlocked_after);
    EXPECT_EQ(f.gui->soldier_killed, 10);
    EXPECT_EQ(f.gui->head_shot_count, 3);
    EXPECT_FALSE(f.radar->active_self());
    EXPECT_FALSE(f.gui->GamePlayCanvas->active_self());
    EXPECT_FALSE(f.gui->scrath_panel->active_self());
    EXPECT_EQ(Prefs::get(keys::TutFirstLevel), 1);
    EXPECT_EQ(Prefs::get(keys::TutSecondLevel), 1);

    // The checks at 0.95 and 1.05 seconds enclose the one-second delay of the first panel. The
    // second panel must still be closed at 1.05 and open by 2.15.
    f.advance(0.95);
    EXPECT_FALSE(f.gui->CompaignSuccessPanel->active_self());
    f.advance(0.1);
    EXPECT_TRUE(f.gui->CompaignSuccessPanel->active_self());
    EXPECT_FALSE(f.gui->Weapons->active_self());
    EXPECT_FALSE(f.gui->level_success_panel->active_self());
    f.advance(1.1);
    EXPECT_TRUE(f.gui->level_success_panel->active_self());
    EXPECT_EQ(f.gui->game_end_total_coins->text, std::to_string(c.paid));
    EXPECT_EQ(f.gui->game_end_enimies_killed_count->text, "10");
    EXPECT_EQ(f.gui->game_end_head_shoot->text, "3");
    EXPECT_EQ(f.ad_manager->banners.back(), BANNERTYPE::LevelEndBanner);
    EXPECT_EQ(f.ad_manager->interstitials.back(), std::make_pair(INTERSTITIALTYPE::LevelEndInterstitial, false));

    // The doubling video pays the mission's coins once more and shows them doubled.
    f.gui->reward_video_add_coins();
    // In the first row the balance goes from 1560 to 2120, while the label shows only the
    // mission's coins, 1120.
    EXPECT_EQ(Prefs::get(keys::total_coins), 1000 + 2 * c.paid);
    EXPECT_EQ(f.gui->double_coins_text->text, std::to_string(2 * c.paid));
    EXPECT_EQ(f.gui->game_end_total_coins->text, std::to_string(2 * c.paid));
    EXPECT_TRUE(f.gui->doubled_panel->active_self());
    f.gui->ok_pressed_doubled();
    EXPECT_FALSE(f.gui->doubled_panel->active_self());
  }
}

TEST(InGameGUIResults, LostCampaignPaysNothingAndShowsTheFailedPanelAfterTwoAndAHalfSeconds) {
  HudFixture f;
  f.with_ads = true;
  set_up_campaign({5, 5, 10, 3}, 1000);
  f.build_and_start();
  // Created after the first frame, so the HUD has to find it by its tag when the mission ends, not
  // from a list made at the start.
  Object& enemy = f.object("enemy");
  enemy.set_tag("Flesh");
  const uint32_t seed = 77;
  f.engine.random().seed(seed);
  f.gui->game_is_ended(false);

  // Unlike a win, the sum is not doubled: factor 22 would show 220 + 15 + 45 = 280. It is shown on
  // the failed panel but never added to the stored coins.
  const int shown = 10 * first_factor(seed) + 5 * 3 + (5 * 5 + 20);  // the bonus counts in a loss
  EXPECT_EQ(f.gui->total_coins, shown);
  EXPECT_EQ(Prefs::get(keys::total_coins), 1000);
  EXPECT_EQ(Prefs::get(keys::levels_unlocked), 5);
  EXPECT_TRUE(f.gui->death_effect->active_self());
  EXPECT_FALSE(f.gui->Cross_hair->active_self());

  // The checks at 2.4 and 2.55 seconds enclose the delay. The enemy must stay visible up to the
  // moment the panel opens.
  f.advance(2.4);
  EXPECT_FALSE(f.gui->level_fail_panel->active_self());
  EXPECT_TRUE(enemy.active_self());
  f.advance(0.15);
  EXPECT_TRUE(f.gui->level_fail_panel->active_self());
  EXPECT_FALSE(f.gui->death_effect->active_self());
  EXPECT_FALSE(enemy.active_self()) << "every character is switched off";
  EXPECT_EQ(f.gui->failed_coins->text, std::to_string(shown));
  EXPECT_EQ(f.gui->failed_headshot->text, "3");
  EXPECT_EQ(f.gui->failed_enemies_killed->text, "10");
  EXPECT_FALSE(f.gui->level_success_panel->active_self());
  EXPECT_EQ(f.ad_manager->banners.back(), BANNERTYPE::LevelEndBanner);
  // Checked again once the panel is up, since a payment made together with the delayed view would
  // escape the earlier check.
  EXPECT_EQ(Prefs::get(keys::total_coins), 1000);
}

TEST(InGameGUIResults, TheEndStopsEveryCharacterButLeavesThemVisible) {
  HudFixture f;
  f.build_and_start();
  std::vector<Object*> characters;
  for (int i = 0; i < 2; ++i) {
    Object& c = f.object("soldier" + std::to_string(i));
    c.set_tag("Flesh");
    c.add_component<SoldierAI>();
    c.add_component<SoldierAttack>();
    characters.push_back(&c);
  }
  // Called directly, without ending the game, so the delayed step that hides the characters after
  // a loss plays no part.
  f.gui->OffAllEnemies();
  for (Object* c : characters) {
    EXPECT_TRUE(c->active_self());
    EXPECT_FALSE(c->get_component<SoldierAI>()->IsAllowToAttack);
    // Disabling a component stops its own work while the object stays active, which is why the
    // soldiers remain visible.
    EXPECT_FALSE(c->get_component<SoldierAI>()->enabled());
    EXPECT_FALSE(c->get_component<SoldierAttack>()->enabled());
  }
}

// The counter is raised first and then tested: 5 becomes 6 and lifts the armour by a tenth, while
// 6 becomes 7 and leaves it alone. A missing counter acts as 1 and missing armour as 100, so the
// first row ends at 2 and 100. From 11, armour 110 becomes 121.
TEST(InGameGUIResults, WinCounterRaisesTheArmourAtEveryMultipleOfSix) {
  struct Case {
    int running_before;  // 0: key absent
    float armour_before;  // 0: key absent
    int running_after;
    float armour_after;
  };
  for (const Case c : {Case{0, 0, 2, 100.0f}, Case{5, 0, 6, 110.0f}, Case{11, 110.0f, 12, 121.0f},
                       Case{6, 150.0f, 7, 150.0f}}) {
    SCOPED_TRACE("RunningLevel " + std::to_string(c.running_before));
    HudFixture f;
    set_up_campaign({2, 2, 1, 0}, 0);
    // Zero means the key is not written at all, so the row exercises the default instead of a
    // stored zero.
    if (c.running_before) Prefs::set(keys::RunningLevel, c.running_before);
    if (c.armour_before > 0) Prefs::set(keys::PlayerArmour, c.armour_before);
    f.build_and_start();
    f.gui->game_is_ended(true);
    EXPECT_EQ(Prefs::get(keys::RunningLevel), c.running_after);
    EXPECT_FLOAT_EQ(Prefs::get(keys::PlayerArmour), c.armour_after);
  }
}

// The flag survives only if the list reaches the mission's entry, that entry holds a panel and the
// weapon key is not stored. The entry's index is the mission number, so mission 3 needs four
// entries; three leave it without one.
TEST(InGameGUIResults, AWinClearsTheGiftFlagUnlessAGiftPanelWaitsForTheMission) {
  struct Case {
    int panels;       // entries in GiftWeaponPanel
    bool entry_set;   // the mission's entry holds a panel
    bool key_stored;  // "<n>weapon" exists
    bool stays_shown;
  };
  for (const Case c : {Case{0, false, false, false}, Case{4, true, false, true}, Case{4, false, false, false},
                       Case{4, true, true, false}, Case{3, true, false, false}}) {
    HudFixture f;
    set_up_campaign({3, 3, 1, 0}, 0);
    if (c.key_stored) Prefs::set_int(keys::gift_weapon(3), 1);
    f.build_and_start();
    for (int i = 0; i < c.panels; ++i) {
      f.gui->GiftWeaponPanel.push_back(c.entry_set ? f.panel("gift" + std::to_string(i)) : Ref<Object>());
    }
    // The flag is static and outlives each fixture, so it is set anew on every pass.
    InGameGUI::IsGiftShown = true;
    f.gui->game_is_ended(true);
    EXPECT_EQ(InGameGUI::IsGiftShown, c.stays_shown)
        << c.panels << " panels, entry " << c.entry_set << ", key " << c.key_stored;
  }
}

TEST(InGameGUIResults, RateDecisionFollowsTheResultsFromTheFourthMission) {
  for (const int mission : {3, 4}) {
    HudFixture f;
    set_up_campaign({mission, mission, 1, 0}, 0);
    // The stored answer is the same for both missions, so the mission number alone decides the
    // outcome.
    Prefs::set(keys::yes_no_rate_us, -1);
    f.build_and_start();
    f.gui->game_is_ended(true);
    f.advance(2.1);
    ASSERT_TRUE(f.gui->level_success_panel->active_self());
    EXPECT_EQ(f.gui->want_to_rate->active_self(), mission >= 4) << "mission " << mission;
  }
}

TEST(InGameGUIScoreBoard, TeamMatesShareTheEnemiesThePlayerDidNotKill) {
  struct Case {
    int d;
    std::array<int, 3> split;
  };
  // These rows fit a rule of halving what is left, rounded toward zero, with the remainder going
  // to the third mate: 5 gives 2, then 3 / 2 = 1, then 2. For -3 it gives -1 three times.
  for (const Case c : {Case{5, {2, 1, 2}}, Case{4, {2, 1, 1}}, Case{1, {0, 0, 1}}, Case{0, {0, 0, 0}},
                       Case{-3, {-1, -1, -1}}}) {
    Engine engine(EngineOptions::quiet());
    EXPECT_EQ(InGameGUI::split_team_kills(c.d), c.split) << "d = " << c.d;
  }
  // From six on the split is random: each mate at least 1, the third at least 3, all of d.
  Engine engine(EngineOptions::quiet());
  // Six is the tightest case. The bounds leave two splits: 1, 1, 4 when the first mate gets 1, and
  // 2, 1, 3 when he gets d - 4 = 2.
  for (const int d : {6, 7, 20, 40}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      // Reseeding on every pass makes each split depend on its own seed, so a failure can be
      // repeated from the printed d and seed.
      engine.random().seed(seed);
      const auto s = InGameGUI::split_team_kills(d);
      ASSERT_EQ(s[0] + s[1] + s[2], d);
      ASSERT_GE(s[0], 1);
      ASSERT_GE(s[1], 1);
      ASSERT_GE(s[2], 3) << "d " << d << " seed " << seed;
      // The second mate stays below d - 3 - a, so the third gets 4 or more unless a took all.
      if (s[0] != d - 4) {
        ASSERT_GE(s[2], 4) << "d " << d << " seed " << seed;
      }
    }
  }
}

TEST(InGameGUIScoreBoard, EnemiesShareTheDeathsOfThePlayersSide) {
  struct Case {
    int p;
    std::array<int, 4> split;
  };
  // Each enemy but the last takes half of what is left, rounded down: 7 gives 3, then 4 / 2 = 2,
  // then 2 / 2 = 1, and the last gets 1. The shares add up to p.
  for (const Case c : {Case{7, {3, 2, 1, 1}}, Case{0, {0, 0, 0, 0}}, Case{1, {0, 0, 0, 1}}, Case{40, {20, 10, 5, 5}}}) {
    EXPECT_EQ(InGameGUI::split_enemy_kills(c.p), c.split) << "p = " << c.p;
  }
}

TEST(InGameGUIScoreBoard, DeathmatchResultFillsTheBoardAfterTwoPointSevenFiveSeconds) {
  struct Case {
    bool won;
    int player_kills;
    int deaths;
  };
  for (const Case c : {Case{true, 35, 7}, Case{true, 20, 0}, Case{false, 12, 40}}) {
    SCOPED_TRACE((c.won ? "won, " : "lost, ") + std::to_string(c.player_kills) + " kills");
    HudFixture f;
    f.with_ads = true;
    // Mode 1 is the deathmatch, whose board counts the player's own kills apart from those of the
    // whole side.
    GameManager::ModeNum = 1;
    GameManager::level_no = 6;
    GameManager::SoldiersKilledByPlayerTDM = c.player_kills;
    GameManager::soldier_killed = c.won ? 40 : 30;
    GameManager::player_killed = c.deaths;
    Prefs::set(keys::levels_unlocked, 6);
    Prefs::set(keys::total_coins, 50);
    Prefs::set(keys::yes_no_rate_us, -1);
    f.build_and_start();
    // Asleep on an inactive object: only its stop-shooting flag matters here.
    GameManager& manager_state = f.object("manager_state", false).add_component<GameManager>();
    // Attached after the first frame but before the end, because game_is_ended() raises the flag
    // through this reference.
    f.gui->manager_script = Ref<GameManager>(manager_state);
    f.gui->game_is_ended(c.won);
    EXPECT_TRUE(manager_state.GameEndedStopShooting);
    EXPECT_EQ(Prefs::get(keys::total_coins) > 50, c.won) << "only a win pays";

    // The checks at 2.7 and 2.8 seconds enclose the delay of 2.75.
    f.advance(2.7);
    EXPECT_FALSE(f.gui->TdmSuccessPanel->active_self());
    f.advance(0.1);
    ASSERT_TRUE(f.gui->TdmSuccessPanel->active_self());
    EXPECT_TRUE(f.gui->CharShowPanel->active_self());
    EXPECT_FALSE(f.gui->VictoryPanelAfterCharShow->active_self());
    EXPECT_TRUE(f.gui->level_success_panel->active_self());
    EXPECT_EQ(f.gui->VictoryTextOnCharShowPanel->active_self(), c.won);
    EXPECT_EQ(f.gui->VictoryTextOnVictoryPanelAfterCharShow->active_self(), c.won);
    EXPECT_EQ(f.gui->DefeatTextOnCharShowPanel->active_self(), !c.won);
    EXPECT_EQ(f.gui->DefeatTextOnVictoryPanelAfterCharShow->active_self(), !c.won);

    // stoi throws on an empty string, so a label that was never filled fails the test instead of
    // counting as zero.
    const auto number = [](const Ref<Text>& t) { return std::stoi(t->text); };
    EXPECT_EQ(number(f.gui->TextsForFillingUp[0]), c.player_kills);
    EXPECT_EQ(number(f.gui->CharShowTexts[0]), c.player_kills);
    int mates = 0;
    for (size_t i = 1; i <= 3; ++i) {
      // From six kills on the split is random, so the two lists are compared with each other: a
      // separate draw for each could make them disagree.
      EXPECT_EQ(f.gui->TextsForFillingUp[i]->text, f.gui->CharShowTexts[i]->text) << "both lists agree";
      mates += number(f.gui->TextsForFillingUp[i]);
    }
    EXPECT_EQ(mates, GameManager::EnemiesTdm - c.player_kills);
    // Here 40 - 35 leaves 5 kills to share, which is below six, so the split is fixed and can be
    // checked number by number.
    if (c.player_kills == 35) {
      EXPECT_EQ(f.gui->TextsForFillingUp[1]->text, "2");
      EXPECT_EQ(f.gui->TextsForFillingUp[2]->text, "1");
      EXPECT_EQ(f.gui->TextsForFillingUp[3]->text, "2");
    }
    const auto enemies = InGameGUI::split_enemy_kills(c.deaths);
    // The four enemies follow the player and the three mates, hence the offset of 4.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(number(f.gui->TextsForFillingUp[i + 4]), enemies[i]);
    // Go by the values, not the label names: PlayerDeaths shows the kills of the player's side,
    // and EnemyDeaths shows the deaths of the player's side.
    EXPECT_EQ(f.gui->PlayerDeaths->text, std::to_string(GameManager::soldier_killed));
    EXPECT_EQ(f.gui->EnemyDeaths->text, std::to_string(c.deaths));

    // A win shows the coins and asks about rating; a loss skips both.
    EXPECT_EQ(f.gui->game_end_total_coins->text.empty(), !c.won);
    EXPECT_EQ(f.gui->want_to_rate->active_self(), c.won);
    EXPECT_EQ(f.ad_manager->banners.back(), BANNERTYPE::LevelEndBanner);

    f.gui->ContinuePressed();
    EXPECT_FALSE(f.gui->CharShowPanel->active_self());
    EXPECT_TRUE(f.gui->VictoryPanelAfterCharShow->active_self());
  }
}

TEST(InGameGUIRewards, SharingPaysTheBonusAtOnce) {
  HudFixture f;
  set_up_campaign({2, 2, 1, 0}, 300);
  f.build_and_start();
  f.gui->total_coins = 40;
  f.gui->share_us_panel->set_active(true);
  // Counted beforehand so that clicks recorded earlier do not enter into the two expected below.
  const int clicks = f.cues->count("Click");
  f.gui->share_game();
  EXPECT_EQ(Prefs::get(keys::share_us_propmt), 1);
  // The bonus is 100. It goes both to the stored balance, 300 to 400, and to the mission's coins,
  // 40 to 140, so the label and the balance stay in step.
  EXPECT_EQ(Prefs::get(keys::total_coins), 400);
  EXPECT_EQ(f.gui->total_coins, 140);
  EXPECT_EQ(f.gui->game_end_total_coins->text, "140");
  EXPECT_FALSE(f.gui->share_us_panel->active_self());
  EXPECT_TRUE(f.gui->share_added_coins->active_self());
  EXPECT_EQ(f.cues->count("Click"), clicks + 2);
  f.gui->ok_pressed_share_added_coins();
  EXPECT_FALSE(f.gui->share_added_coins->active_self());
}

TEST(InGameGUIRewards, PaymentsNearTheLimitSaturateInsteadOfWrapping) {
  HudFixture f;
  // Only 100 coins of room are left, while even the lowest factor pays (200 + 15 + 45) * 2 = 520,
  // so the limit is reached whatever is drawn.
  set_up_campaign({5, 5, 10, 3}, INT32_MAX - 100);
  f.build_and_start();
  f.gui->game_is_ended(true);
  EXPECT_EQ(Prefs::get(keys::total_coins), INT32_MAX);
  f.gui->reward_video_add_coins();
  EXPECT_EQ(Prefs::get(keys::total_coins), INT32_MAX);
  // One below the limit, so doubling the mission's coins must saturate too, apart from the stored
  // balance, which is already full.
  f.gui->total_coins = INT32_MAX - 1;
  f.gui->reward_video_add_coins();
  EXPECT_EQ(f.gui->total_coins, INT32_MAX);
  f.gui->share_add_coins();
  EXPECT_EQ(f.gui->total_coins, INT32_MAX);
  EXPECT_EQ(Prefs::get(keys::total_coins), INT32_MAX);
}

}  // namespace
}  // namespace ih::hud_test
