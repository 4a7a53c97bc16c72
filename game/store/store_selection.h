#pragma once
// store_selection: the item store panel, in the main menu and inside the mission: buys packs
// of medical kits and air strikes and the armour for coins, and returns to the panel that
// opened it. Inside the mission it pauses the game while it is open.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"
#include "game/state/pref_keys.h"

namespace ih {

class purchase_meta;

class store_selection : public Component {
  IH_COMPONENT(store_selection)

 public:
  /// Received (also by the not-enough-coins notice): the panel to show again on closing.
  static constexpr const char* k_set_prev_panel = "set_prev_panel";

  Ref<Object> MainMenuPanel, LevelSelectionPanel, WeaponSelectionPanel;
  Ref<Object> loading_panel;
  Ref<Object> not_enough_panel;   ///< the not-enough-coins notice
  bool is_game_play = false;
  int total_coins = 0;
  int total_medi_pack = 0;
  int total_air_strike_pack = 0;
  Ref<Object> prev_panel;
  int active_panel_no = 0;        ///< 0 medical kits, 1 air strikes
  /// One marker per tab (by active_panel_no); only the asked-for tab's marker shows.
  std::vector<Ref<Object>> tab_highlights;
  /// Shown while the armour is owned (a badge over its button); may be empty.
  Ref<Object> armour_owned_mark;

  /// The ads object found when the store started (null without one).
  Object* ads_obj() const { return ads_.object(); }

  /// Remembers the panel to return to.
  void set_prev_panel(Object* obj);
  /// Buys the medical kit pack of the clicked button's purchase_meta.
  void buy_medic_pack(Object* obj_clicked);
  /// Buys the air strike pack of the clicked button's purchase_meta.
  void buy_air_strike_pack(Object* obj_clicked);
  /// Buys the armour for the clicked button's price.
  void buy_armour_pack(Object* obj_clicked);
  /// Returns to the panel that opened the store.
  void back_pressed();
  /// Continues to the mission (menu), back into it, or restarts it once it has ended.
  void play_btn_pressed();
  /// A tab was pressed: marks it.
  void panel_active_click(int no);
  /// Reloads the cached counts and redraws every value label.
  void get_count_of_items();

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  /// Buys `obj_clicked`'s pack of the consumable stored under `count_key`.
  void buy_pack(Object* obj_clicked, const keys::IntKey& count_key, bool cue_before_writing);
  /// The purchase_meta of a clicked button and the price it asks, or null (logged).
  purchase_meta* priced_button(Object* obj_clicked, int& price) const;
  /// Opens the not-enough-coins notice, telling it to come back here.
  void open_not_enough_notice(bool tell_before_showing);
  bool player_exists() const;
  void show_tab_highlight() const;
  bool mission_has_ended() const;

  ScreenAds ads_;
  bool setting_fixed_ = false;
};

}  // namespace ih
