#pragma once
// main_menu_1: the controller of the main menu scene. It switches the menu's panels, writes
// the player's choice of mode, map and level into the run-wide state and hands the mission
// scene to the loading screen; it also carries the music, sound and language settings, the
// store opening, the exit question and the link buttons.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"
#include "game/menus/language_list.h"

namespace ih {

class main_menu_1 : public Component {
  IH_COMPONENT(main_menu_1)

 public:
  // Received from the level pages' buttons.
  static constexpr const char* k_level_btn_pressed = "level_btn_pressed";
  static constexpr const char* k_lock_button_pressed = "LockButtonPressed";
  /// Received from the settings screen's back button.
  static constexpr const char* k_back_of_setting_pressed = "back_of_setting_pressed";

  /// Language indices run from 1 to this; entry 0 of language_btns is never shown.
  static constexpr int k_language_count = ih::k_language_count;

  Ref<Object> LevelReward;                 ///< level reward display, hidden when Play is pressed
  std::vector<Ref<Object>> language_btns;  ///< one flag or label per language index
  bool isMusicMute = false;
  bool isSoundMute = false;
  Ref<Object> main_menu_panel;
  Ref<Object> setting_menu_panel;
  Ref<Object> level_selection_panel;
  Ref<Object> Weapon_Selection;            ///< weapon selection panel (carries weapon_selection)
  Ref<Object> Weapon_Upgrade_panel;        ///< weapon upgrade panel
  Ref<Object> languages_panel;
  Ref<Object> store_panel;                 ///< the item store, tagged "store"
  Ref<Object> rate_us_panel;
  Ref<Object> want_to_rate;                ///< the exit question "rate the game?"
  Ref<Object> reward_panel;
  Ref<Object> MapSelection;
  Ref<Object> loading_panel;
  int level_no = 0;                        ///< level chosen in this menu
  int levels_unlocked = 1;                 ///< copy of "levels_unlocked"
  bool once = false;                       ///< the exit question was shown in this visit

  /// The ads object found when the menu started (null without one).
  Object* ads_obj() const { return ads_.object(); }

  // ---- Button handlers -------------------------------------------------------------------
  void play_btn_presssed();
  void ModeSelected(int ModeNum);
  void BackOfModeSelection();
  void MapSelected(int i);
  void back_of_Map_selection_pressed();
  void level_btn_pressed(int level_no_pressed);
  /// An unlocked level button (carrying a LevelUnlockedHandler) was pressed.
  void LevelButtonPressed(Object* PrButton);
  void LockButtonPressed();
  void back_of_level_selection_pressed();
  void open_weapon_from_menu();
  /// Opens the store on tab `i` and hands it the panel it covers.
  void store_open(int i);
  void setting_btn_pressed();
  void back_of_setting_pressed();
  void music_clicked(Object* button_clicked);
  void sound_clicked(Object* sound_btnClicked);
  void language_change();
  void language_selection_panel(int lang_id);
  void language_has_been_changed(int lang_int);
  void setting_language(int lang_number);
  void next_language_btn_click();
  void prev_language__btn_click();
  void exit();
  /// Answer to the exit question: 1 yes, 0 no.
  void yes_or_no(int temp);
  /// Leaves the exit question unanswered and goes back home (Escape, its back button).
  void close_exit_question();
  void show_pop_up();
  void rate_us_btn_pressed();
  void share_game();
  void share_close_main_menu_pressed();
  void privacy_btn();
  void more_game_pressed();
  void open_more_games1();
  void weapon_reward_ok(Object* obj);
  void close_reward_panel();
  void Vibrate();

  // ---- The screen's ad operations (skipped without an ads object) -------------------------
  void Show_Banner(BANNERTYPE type) const { ads_.Show_Banner(type); }
  void Hide_Banner() const { ads_.Hide_Banner(); }
  void show_ad_with_date_checker(INTERSTITIALTYPE type) const { ads_.show_ad_with_date_checker(type); }
  void show_ad_without_date_checker(INTERSTITIALTYPE type) const {
    ads_.show_ad_without_date_checker(type);
  }

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
  /// Shows only the language_btns entry at `index` among those it touches.
  void show_language_btn(int index, bool shown);
  void step_language(int step);
  /// "levels_unlocked", never below mission 1.
  static int newest_level();
  /// Hands the mission scene to the loading screen, never below mission 1.
  void launch_mission();
  /// Switches the weapon panel on, telling it whether it was opened from the home panel.
  void open_weapon_selection(bool coming_from_main_menu);
  /// Reopens the weapon panel when the player comes back from the test range; false otherwise.
  bool reopen_weapon_selection();

  ScreenAds ads_;
};

}  // namespace ih
