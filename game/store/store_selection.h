#pragma once
// store_selection: the item store panel, in the main menu and inside the mission: buys packs
// of medical kits and air strikes and the armour for coins, and returns to the panel that
// opened it. Inside the mission it pauses the game while it is open.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"

namespace ih {

class store_selection : public Component {
  IH_COMPONENT(store_selection)

 public:
  Ref<Object> MainMenuPanel, LevelSelectionPanel, WeaponSelectionPanel;
  Ref<Object> loading_panel;
  Ref<Object> not_enough_panel;   ///< the not-enough-coins notice
  bool is_game_play = false;
  int total_coins = 0;
  int total_medi_pack = 0;
  int total_air_strike_pack = 0;
  Ref<Object> prev_panel;
  int active_panel_no = 0;        ///< 0 medical kits, 1 air strikes

  void set_prev_panel(Object* obj);
  void buy_medic_pack(Object* obj_clicked);
  void buy_air_strike_pack(Object* obj_clicked);
  void buy_armour_pack(Object* obj_clicked);
  void back_pressed();
  void play_btn_pressed();
  void panel_active_click(int no);
  void get_count_of_items();

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  static void bind(MessageTable& t);
  ScreenAds ads_;
};

}  // namespace ih
