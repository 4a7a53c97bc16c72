#pragma once
// InGameGUI: the controller of the mission's HUD and of every panel the mission scene shows:
// counters, the headshot banner, auto-shoot, pause, the ways out of the mission, the music
// and sound switches, the consumable buttons, the end of the mission with its scoring
// routine and results, the rate prompt and sharing. It sits beside GameManager.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/ui/sprite.h"
#include "game/ads/screen_ads.h"

namespace ih {

class AudioClip;
class AudioSource;
class EnemyWaveSystem;
class GameManager;
class Image;
class MakeCrossHairRed;
class Text;
class game_starter;
class store_item_controller;

class InGameGUI : public Component {
  IH_COMPONENT(InGameGUI)

 public:
  /// Received from the mission manager beside it: the mission ended (true = won).
  static constexpr const char* k_game_is_ended = "game_is_ended";

  /// Sets the failure tips.
  InGameGUI();

  // ---- Run-wide ---------------------------------------------------------------------------
  static bool agent_arrive_or_not;
  static bool IsGiftShown;
  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

  // ---- Mission state ----------------------------------------------------------------------
  int Mode = 0;                 ///< 0 playing, 1 paused, 2 ended
  bool is_game_ended = false;
  bool game_status = false;
  int player_health = 100;
  int shield_value = 0;
  int level_no = 0;
  int total_air_strikes = 0;
  int total_medic_packs = 0;
  int total_shields = 0;
  bool Active = false;          ///< auto-shoot on
  bool AirStrikePressed = false;
  bool isMusicMute = false;
  bool isSoundMute = false;
  bool can_fire = false;
  int rocket_remaining = 0;
  int total_coins = 0;
  int last_saved_missile_count = 0;
  Ref<store_item_controller> store_controller;
  Ref<GameManager> manager_script;   ///< the mission manager on the same object
  std::array<std::string, 4> failure_string;

  // Snapshot taken by the scoring routine.
  int soldier_killed = 0;
  int head_shot_count = 0;
  int infantry_units_killed = 0;
  int heli_destroyed = 0;

  // ---- Scene data: the playing HUD --------------------------------------------------------
  Ref<Image> HeadShotImage;
  Ref<Object> Cross_hair;
  Ref<Text> PlayerDeathsCount, EnemyDeathCount;
  Ref<Text> enemies_killed_count;
  Ref<Text> air_strike_count, medi_kit_count;
  Ref<MakeCrossHairRed> AutoSHootScript;
  SpriteRef OnAutoShootSprite, OffAutoShootSprite;
  Ref<Image> AutoShootImage;
  Ref<Object> FireButton;
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<Object> GamePlayCanvas, GamePLayUiCanvas;
  Ref<Object> pause_panel;
  Ref<Object> loading_obj;
  Ref<Object> store_panel;
  Ref<Object> ingame_penel;
  Ref<Object> level_fail_panel;
  Ref<Object> reward_panel, not_enough_panel;
  Ref<Object> want_to_rate, rate_us_panel, share_us_panel;
  Ref<Object> Radar;
  std::vector<Ref<Object>> WeaponButtons;
  std::vector<Ref<Object>> GiftWeaponPanel;

  // ---- Scene data: the results ------------------------------------------------------------
  Ref<Object> level_success_panel;
  Ref<Object> CompaignSuccessPanel;
  Ref<Object> TdmSuccessPanel;
  Ref<Object> CharShowPanel, VictoryPanelAfterCharShow;
  Ref<Object> VictoryTextOnCharShowPanel, DefeatTextOnCharShowPanel;
  Ref<Object> VictoryTextOnVictoryPanelAfterCharShow, DefeatTextOnVictoryPanelAfterCharShow;
  std::array<Ref<Text>, 8> TextsForFillingUp;
  std::array<Ref<Text>, 4> CharShowTexts;
  Ref<Text> PlayerDeaths, EnemyDeaths;
  Ref<Text> game_end_total_coins, game_end_enimies_killed_count, game_end_head_shoot;
  Ref<Text> failed_coins, failed_headshot, failed_enemies_killed;
  Ref<Object> death_effect;
  Ref<Object> scrath_panel;
  Ref<Object> Weapons;
  Ref<game_starter> StarterScript;
  Ref<AudioSource> VocalAudioSource;
  std::shared_ptr<AudioClip> VictoryClip, GoodJobClio;
  Ref<Object> doubled_panel;
  Ref<Text> double_coins_text;
  Ref<Object> share_added_coins;
  /// Switched on as the mission is won or lost, before the results count and unlock, so the
  /// progress analytics on them still see the mission as the newest one.
  Ref<Object> level_complete_analytics_obj, level_fail_analytics_obj;

  // ---- Operations called by other components ----------------------------------------------
  void UpdateDeathCounts();
  void update_soldier_killed();
  void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value);
  void refresh_values();
  void health_changes(int overall_damage);
  void PlayHeadShot();
  void OffHeadShot();
  void game_is_ended(bool status);
  void make_game_end_mode();
  void OffAllEnemies();
  void failedOffAllEnemies();
  void oprn_rate_check();
  void success_effect_completed();
  void UpdateLoadOutGui();
  void check_for_rockets();
  Routine permit_to_fire();
  void start_play();

  // ---- Button handlers ---------------------------------------------------------------------
  void AutoShootButtonPressed();
  void paused_btn_pressed();
  void resume_pressed();
  void restart_btn_pressed();
  void home_btn_pressed();
  void next_button_pressed();
  void music_clicked(Object* button_clicked);
  void sound_clicked(Object* sound_btnClicked);
  void air_strike_pressed();
  void medi_kit_pressed();
  void buy_button_pressed();
  void coins_add_pressed();
  void close_reward_panel();
  void rate_us_pressed();
  void yes_or_no(int temp);
  void simple_share();
  void share_close_btn();
  void open_more_games();
  void GiftOkPressed(Object* PrObj);

  // ---- Results -----------------------------------------------------------------------------
  Routine calculate_scores();
  void failed_panel();
  void ContinuePressed();
  void reward_video_add_coins();
  void ok_pressed_doubled();
  void share_game();
  void share_add_coins();
  void ok_pressed_share_added_coins();

  ScreenAds& ads() { return ads_; }
  /// The persistent advertising object found at start (null when there is none).
  Object* ads_obj() const { return ads_.object(); }

  /// The three team mates' share of `d` enemy kills (the score board's random split).
  static std::array<int, 3> split_team_kills(int d);
  /// The four enemies' share of `p` deaths on the player's side.
  static std::array<int, 4> split_enemy_kills(int p);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  void GetAutoShootFromPref();
  void check_is_heyzap_avail();
  void show_auto_shoot_face();
  /// Scoring steps after the start (see calculate_scores).
  void campaign_success_view();
  void final_results();
  void fill_score_board(bool won);
  ScreenAds ads_;
};

}  // namespace ih
