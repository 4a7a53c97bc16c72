// The end of a mission on the HUD: the scoring routine, the results views, the failed panel,
// doubled coins and the share bonus.
#include <cstdint>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/audio/play_fx.h"
#include "game/hud/InGameGUI.h"
#include "game/hud/Share.h"
#include "game/ui/scene_refs.h"
#include "game/mission/game_starter.h"
#include "game/mission/GameManager.h"
#include "game/state/coins.h"
#include "game/state/pref_keys.h"

namespace ih {

using ui::cue;
using ui::set_active;
using ui::show_number;

namespace {
// Limits a 64-bit sum to the int32_t range, so an oversized coin total stops at the limit instead
// of wrapping negative.
int32_t clamp_to_int(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

void play_once(const Ref<AudioSource>& source, const std::shared_ptr<AudioClip>& clip) {
  if (AudioSource* s = source.get(); s && clip) s->play_one_shot(clip);
}
}  // namespace

// Splits `d` kills into three shares that add up to `d`, because the last share is whatever
// remains. With d = 10 and a = 4, b_bound is 3; if b is then drawn as 2, the result is {4, 2, 4}.
// Below 6 the random ranges would be too narrow, so plain halving is used: 5 gives {2, 1, 2}.
std::array<int, 3> InGameGUI::split_team_kills(int d) {
  if (d >= 6) {
    const int a = Random::range(1, d - 3);
    const int b_bound = d - 3 - a;
    const int b = b_bound > 1 ? Random::range(1, b_bound) : 1;
    return {a, b, d - a - b};
  }
  const int a = d / 2;
  const int b = (d - a) / 2;
  return {a, b, d - a - b};
}

// Halves what is left at each step and gives the last enemy the remainder, so the shares add up to
// `p`: 7 becomes {3, 2, 1, 1}, and 1 becomes {0, 0, 0, 1}.
std::array<int, 4> InGameGUI::split_enemy_kills(int p) {
  const int e1 = p / 2;
  const int e2 = (p - e1) / 2;
  const int e3 = (p - e1 - e2) / 2;
  return {e1, e2, e3, p - e1 - e2 - e3};
}

// Needs game_status set beforehand, as it picks the win or loss branch; GameManager::ModeNum then
// picks the campaign views or the score board. Payment and unlocking come before the first
// co_await, so nothing is still owed while the views wait their turn.
Routine InGameGUI::calculate_scores() {
  // Step 0: stop the fight, count the coins, pay them and unlock before any view shows.
  set_active(Radar, false);
  Prefs::set(keys::TutFirstLevel, 1);
  Prefs::set(keys::TutSecondLevel, 1);
  if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
  set_active(GamePlayCanvas, false);
  set_active(GamePLayUiCanvas, false);

  soldier_killed = GameManager::soldier_killed;
  head_shot_count = GameManager::head_shot_count;
  infantry_units_killed = GameManager::humvee_destroyed;
  heli_destroyed = GameManager::heli_destroyed;

  const int r = Random::range(20, 25);
  // Summed in 64 bits so large counters cannot overflow before the clamp. With r = 22, 10
  // soldiers, 3 headshots, 2 infantry units and 1 helicopter make 220 + 15 + 10 + 10 = 255.
  int64_t coins = static_cast<int64_t>(soldier_killed) * r + 5LL * head_shot_count +
                  5LL * infantry_units_killed + 10LL * heli_destroyed;
  // The first-time bonus must be tested before the unlock below raises levels_unlocked. On level 3
  // it adds 35, turning 255 into 290; a level already passed adds nothing.
  if (Prefs::get(keys::levels_unlocked) <= level_no) coins += 5LL * level_no + 20;
  total_coins = clamp_to_int(coins);

  const bool campaign = GameManager::ModeNum == 0;
  if (game_status) {
    // Stored back in total_coins so that the results view and the later bonuses start from the
    // same figure that is paid here.
    total_coins = doubled_in_single_precision(total_coins);
    add_coins(total_coins);

    const int unlocked = Prefs::get(keys::levels_unlocked);
    // Moves on by one only when the newest mission is won: with 3 unlocked, winning level 3 stores
    // 4, while replaying level 2 changes nothing.
    if (unlocked <= level_no) Prefs::set(keys::levels_unlocked, unlocked + 1);

    const int n = GameManager::level_no;
    // The range tests must stay ahead of the indexing, which relies on short-circuiting to keep
    // `n` inside GiftWeaponPanel.
    const bool no_gift = Prefs::has_key(keys::gift_weapon(n)) || n < 0 ||
                         n >= static_cast<int>(GiftWeaponPanel.size()) ||
                         !GiftWeaponPanel[static_cast<size_t>(n)];
    if (no_gift) IsGiftShown = false;

    const int running = Prefs::get(keys::RunningLevel) + 1;
    Prefs::set(keys::RunningLevel, running);
    // Every sixth win raises the stored armour by a tenth of its current value, so the raises
    // compound: 50 becomes 55, then 60.5.
    if (running % 6 == 0) {
      const float armour = Prefs::get(keys::PlayerArmour);
      Prefs::set(keys::PlayerArmour, armour + armour * 0.1f);
    }

    set_active(pause_panel, false);
    set_active(scrath_panel, false);
    if (campaign) {
      co_await seconds(1.0f);
      campaign_success_view();  // step 1
      co_await seconds(1.0f);
      final_results();  // step 2
    } else {
      OffAllEnemies();
      play_once(VocalAudioSource, VictoryClip);
      if (manager_script) manager_script->GameEndedStopShooting = true;
      co_await seconds(2.75f);
      fill_score_board(true);  // step 3
      final_results();
    }
    co_return;
  }

  // Lost: nothing is paid; the coins are only shown.
  OffAllEnemies();
  set_active(pause_panel, false);
  set_active(scrath_panel, false);
  if (campaign) {
    set_active(death_effect, true);
    set_active(Cross_hair, false);
    // The method is given by name as a string, so renaming failed_panel means changing this text
    // too.
    invoke("failed_panel", 2.5f);
    co_return;
  }
  if (manager_script) manager_script->GameEndedStopShooting = true;
  co_await seconds(2.75f);
  fill_score_board(false);  // step 4
  ads_.Show_Banner(BANNERTYPE::LevelEndBanner);
  ads_.show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
  // A lost team match opens this panel as well; fill_score_board has already switched on the
  // defeat texts.
  set_active(level_success_panel, true);
}

void InGameGUI::campaign_success_view() {
  set_active(Weapons, false);
  if (StarterScript) set_active(StarterScript->FpsPlayer, false);
  set_active(TdmSuccessPanel, false);
  set_active(CompaignSuccessPanel, true);
  play_once(VocalAudioSource, GoodJobClio);
}

// Shared ending of both winning branches. It reads total_coins, so it has to run after the
// doubling.
void InGameGUI::final_results() {
  ads_.Show_Banner(BANNERTYPE::LevelEndBanner);
  ads_.show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
  set_active(level_success_panel, true);
  show_number(game_end_total_coins, total_coins);
  show_number(game_end_enimies_killed_count, GameManager::soldier_killed);
  show_number(game_end_head_shoot, GameManager::head_shot_count);
  if (GameManager::level_no >= 4) oprn_rate_check();
}

// TextsForFillingUp holds the player in slot 0, the team mates in 1 to 3 and the enemies in 4 to
// 7; CharShowTexts repeats only the first four. The board opens on CharShowPanel, and
// ContinuePressed swaps it for VictoryPanelAfterCharShow.
void InGameGUI::fill_score_board(bool won) {
  if (StarterScript) set_active(StarterScript->FpsPlayer, false);
  set_active(CompaignSuccessPanel, false);

  show_number(TextsForFillingUp[0], GameManager::SoldiersKilledByPlayerTDM);
  show_number(CharShowTexts[0], GameManager::SoldiersKilledByPlayerTDM);
  // The mates share the kills the player did not make: 12 in total with 5 by the player leaves 7
  // to split.
  const auto mates = split_team_kills(GameManager::EnemiesTdm - GameManager::SoldiersKilledByPlayerTDM);
  for (size_t i = 0; i < mates.size(); ++i) {
    show_number(TextsForFillingUp[i + 1], mates[i]);
    show_number(CharShowTexts[i + 1], mates[i]);
  }
  const auto enemies = split_enemy_kills(GameManager::player_killed);
  for (size_t i = 0; i < enemies.size(); ++i) show_number(TextsForFillingUp[i + 4], enemies[i]);

  set_active(VictoryTextOnCharShowPanel, won);
  set_active(VictoryTextOnVictoryPanelAfterCharShow, won);
  set_active(DefeatTextOnCharShowPanel, !won);
  set_active(DefeatTextOnVictoryPanelAfterCharShow, !won);

  set_active(TdmSuccessPanel, true);
  set_active(VictoryPanelAfterCharShow, false);
  set_active(CharShowPanel, true);
  show_number(PlayerDeaths, GameManager::soldier_killed);
  show_number(EnemyDeaths, GameManager::player_killed);
}

// Invoked 2.5 seconds after a campaign loss, which gives death_effect time to show before it is
// switched off here.
void InGameGUI::failed_panel() {
  ads_.Show_Banner(BANNERTYPE::LevelEndBanner);
  ads_.show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
  failedOffAllEnemies();
  set_active(death_effect, false);
  set_active(level_fail_panel, true);
  show_number(failed_coins, total_coins);
  show_number(failed_headshot, GameManager::head_shot_count);
  show_number(failed_enemies_killed, GameManager::soldier_killed);
}

void InGameGUI::ContinuePressed() {
  set_active(CharShowPanel, false);
  set_active(VictoryPanelAfterCharShow, true);
  cue(play_fx::k_click);
}

void InGameGUI::reward_video_add_coins() {
  // Pays before total_coins grows, so only the second half is added: after 290 coins, another 290
  // are paid and the labels show 580. Swapping the steps would pay 580 on top.
  add_coins(total_coins);
  set_active(doubled_panel, true);
  total_coins = saturating_add(total_coins, total_coins);
  show_number(double_coins_text, total_coins);
  show_number(game_end_total_coins, total_coins);
}

void InGameGUI::ok_pressed_doubled() {
  set_active(doubled_panel, false);
  cue(play_fx::k_click);
}

void InGameGUI::share_game() {
  Prefs::set(keys::share_us_propmt, 1);
  Share::share_game(game_object().engine());
  share_add_coins();
  set_active(share_us_panel, false);
  set_active(share_added_coins, true);
  cue(play_fx::k_click);
}

// Adds the bonus to both the purse and the displayed total, keeping the two in step: 290 becomes
// 390.
void InGameGUI::share_add_coins() {
  constexpr int k_share_bonus = 100;
  add_coins(k_share_bonus);
  total_coins = saturating_add(total_coins, k_share_bonus);
  show_number(game_end_total_coins, total_coins);
  cue(play_fx::k_click);
}

void InGameGUI::ok_pressed_share_added_coins() {
  set_active(share_us_panel, false);
  set_active(share_added_coins, false);
  cue(play_fx::k_click);
}

}  // namespace ih
