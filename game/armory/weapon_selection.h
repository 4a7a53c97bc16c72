#pragma once
// weapon_selection: the armory panel of the main menu. The player browses the weapon
// displays, buys a locked weapon with coins, equips an owned one, tries one in the test range,
// opens its upgrade view or the item store, and continues to the mission (or back home). Its
// result, the equipped weapon and its statistics, goes to the preference store and game_data,
// from which the mission arms the player.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/ads/screen_ads.h"

namespace ih {

class weapon_selection : public Component {
  IH_COMPONENT(weapon_selection)

 public:
  /// Received from the equip buttons: copy the chosen weapon's levels into game_data.
  static constexpr const char* k_set_game_data_values = "set_game_data_values";
  /// The interface cue of its play button, which no sound player answers.
  static constexpr const char* k_play_cue = "Play";

  int total_weapons = 3;                ///< highest weapon number; the length of guns minus 1 once shown
  int current_weapon = 0;               ///< the weapon shown
  std::vector<Ref<Object>> guns;        ///< weapon displays by weapon number (entry 0 unused)
  Ref<Object> loading_panel;
  Ref<Object> not_enough_coinobj;       ///< the not-enough-coins notice
  Ref<Object> level_sel_panel;
  Ref<Object> store_panel;
  Ref<Object> MainMenuPanel;
  Ref<Object> weapon_button;            ///< the browsing controls, hidden in the upgrade view
  Ref<Object> upgrade_panel;            ///< the upgrade view
  std::vector<Ref<Object>> upgrade_guns;  ///< upgrade displays by weapon number
  bool coming_from_main_menu = false;   ///< continue and back return to the home panel
  std::vector<Ref<Object>> BuyPanels;   ///< purchase confirmations, at most one shown

  /// Set when the player leaves for the test range: the menu reopens this panel on the weapon
  /// tried when it next starts, with `reopen_from_main_menu` as its coming_from_main_menu.
  static bool reopen_on_menu_start;
  static bool reopen_from_main_menu;
  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

  /// The ads object found when the panel was last shown (null without one).
  Object* ads_obj() const { return ads_.object(); }

  // ---- Button handlers -------------------------------------------------------------------
  void next_weapon_btn_click();
  void prev_weapon_btn_click();
  /// Shows weapon `wep_no` (the number buttons).
  void next_weapon_btn_click(int wep_no);
  /// Buys the shown weapon at the price written on the label `coins_req`.
  void buy_weapon(Object* coins_req);
  void Test_Weapon(int weapon_no);
  void next_pressed();
  void back_pressed();
  void upgrade_weapon(int n);
  void back_of_upgrade();
  void open_store();
  void rate_us_pressed();
  void BuyButtonClicked_Main(int i);
  void CrossClicked_BuyPanels();
  /// Copies the shown weapon and its statistics into game_data (it becomes the equipped one).
  void set_game_data_values();

  void Show_Banner(BANNERTYPE type) const { ads_.Show_Banner(type); }
  void Hide_Banner() const { ads_.Hide_Banner(); }

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
  /// Hides every display and shows `weapon`'s; numbers outside the catalogue show weapon 1.
  void show_weapon(int weapon);
  void show_only(std::vector<Ref<Object>>& list, int index);
  /// Continue and back from the home panel: home again, flag cleared, no banner.
  void return_home();
  int weapon_count() const { return static_cast<int>(guns.size()) - 1; }

  ScreenAds ads_;
};

}  // namespace ih
