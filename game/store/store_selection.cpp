#include "game/store/store_selection.h"

#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/audio/play_fx.h"
#include "game/hud/InGameGUI.h"
#include "game/items/store_item_controller.h"
#include "game/menus/loading_text.h"
#include "game/mission/GameManager.h"
#include "game/state/coins.h"
#include "game/store/purchase_meta.h"
#include "game/store/show_values.h"
#include "game/ui/scene_refs.h"

namespace ih {

using ui::cue;
using ui::set_active;

namespace {
constexpr const char* k_mission_scene = "1";
}

// ---- Opening and counts ----------------------------------------------------------------------

bool store_selection::player_exists() const {
  // The mission scene is the one with a player in it.
  return game_object().engine().find_with_tag("Player") != nullptr;
}

void store_selection::start() {
  ads_.find(game_object().engine());
  is_game_play = player_exists();
  setting_fixed_ = true;
  get_count_of_items();
  if (is_game_play) Time::set_time_scale(0.0f);
}

void store_selection::on_enable() {
  // Until it has started the store looks for the player itself, so the mission pauses from
  // the first frame the store is up rather than from its start.
  if (!setting_fixed_) is_game_play = player_exists();
  if (!ads_.object()) ads_.find(game_object().engine());
  if (is_game_play) Time::set_time_scale(0.0f);
  get_count_of_items();
  show_tab_highlight();
}

void store_selection::on_disable() { Time::set_time_scale(1.0f); }

void store_selection::get_count_of_items() {
  total_coins = Prefs::get(keys::total_coins);
  total_medi_pack = Prefs::get(keys::medic_pack_count);
  total_air_strike_pack = Prefs::get(keys::air_strike_count);
  show_values::refresh_all(game_object().engine());
  set_active(armour_owned_mark, Prefs::get(keys::armour_equipped) == 1);
  if (!is_game_play) return;
  if (Object* items = game_object().engine().find_with_tag("store_item_controller")) {
    if (auto* controller = items->get_component<store_item_controller>()) controller->calculate_variable_values();
  }
}

void store_selection::set_prev_panel(Object* obj) { prev_panel = Ref<Object>(obj); }

// ---- Buying ------------------------------------------------------------------------------------

purchase_meta* store_selection::priced_button(Object* obj_clicked, int& price) const {
  purchase_meta* meta = obj_clicked ? obj_clicked->get_component<purchase_meta>() : nullptr;
  if (!meta) {
    Log::warning(std::string("store: the pressed button ") + (obj_clicked ? obj_clicked->path() : "(none)") +
                 " carries no purchase_meta; nothing bought");
    return nullptr;
  }
  const std::optional<int> asked = meta->price_to_pay();  // logs a label that is no price
  if (!asked) return nullptr;
  price = *asked;
  return meta;
}

void store_selection::open_not_enough_notice(bool tell_before_showing) {
  Object* notice = not_enough_panel.get();
  if (!notice) {
    Log::warning("store: not enough coins, and there is no notice panel to say so");
    return;
  }
  const MessageArg self{Ref<Object>(game_object())};
  if (tell_before_showing) notice->send_message(k_set_prev_panel, self, SendOptions::DontRequireReceiver);
  notice->set_active(true);
  notice->send_message(k_set_prev_panel, self);
}

void store_selection::buy_pack(Object* obj_clicked, const keys::IntKey& count_key, bool cue_before_writing) {
  int price = 0;
  purchase_meta* meta = priced_button(obj_clicked, price);
  if (!meta) {
    cue(play_fx::k_click);
    return;
  }
  // Read the stored values rather than the copies taken when the store opened: a reward
  // paid while it was open must not be lost.
  const int coins = Prefs::get(keys::total_coins);
  if (coins < price) {
    open_not_enough_notice(true);
    cue(play_fx::k_click);
    return;
  }
  const int owned = Prefs::get(count_key);
  if (cue_before_writing) cue(play_fx::k_play_buy_sound);
  // Both keys are written in this frame, so they reach the store in the same commit.
  Prefs::set(keys::total_coins, coins - price);
  Prefs::set(count_key, saturating_add(owned, meta->number_of_items));
  if (!cue_before_writing) cue(play_fx::k_play_buy_sound);
  get_count_of_items();
}

void store_selection::buy_medic_pack(Object* obj_clicked) {
  buy_pack(obj_clicked, keys::medic_pack_count, false);
}

void store_selection::buy_air_strike_pack(Object* obj_clicked) {
  buy_pack(obj_clicked, keys::air_strike_count, true);
}

void store_selection::buy_armour_pack(Object* obj_clicked) {
  int price = 0;
  if (priced_button(obj_clicked, price)) {
    const int coins = Prefs::get(keys::total_coins);
    if (Prefs::get(keys::armour_equipped) == 1) {
      // One armour is all there is to own; a second purchase would only take coins.
      Log::info("store: the armour is already owned; nothing bought");
    } else if (coins < price) {
      open_not_enough_notice(false);
    } else {
      Prefs::set(keys::total_coins, coins - price);
      Prefs::set(keys::armour_selected, 0);
      Prefs::set(keys::armour_equipped, 1);
      get_count_of_items();
    }
  }
  cue(play_fx::k_click);
}

// ---- Leaving -----------------------------------------------------------------------------------

void store_selection::back_pressed() {
  if (is_game_play) {
    ads_.Hide_Banner();
  } else if (prev_panel && prev_panel == MainMenuPanel) {
    ads_.Hide_Banner();
  } else if (prev_panel && prev_panel == LevelSelectionPanel) {
    ads_.Show_Banner(BANNERTYPE::LevelSelectionBanner);
  } else {
    ads_.Show_Banner(BANNERTYPE::SimpleBanner);
  }
  // In the mission too: opened from the failed panel, that panel has to come back.
  set_active(prev_panel, true);
  game_object().set_active(false);
  cue(play_fx::k_click);
}

bool store_selection::mission_has_ended() const {
  const GameManager* manager = game_object().engine().find_object_of_type<GameManager>();
  if (!manager) return false;
  // The mission's own win and loss paths end it through the HUD beside the manager, without
  // the manager's announcement; either way the mission is over and Play starts it again.
  const InGameGUI* gui = manager->get_component<InGameGUI>();
  return manager->is_game_ended() || (gui && gui->is_game_ended);
}

void store_selection::play_btn_pressed() {
  Object* loading = loading_panel.get();
  if (is_game_play && !mission_has_ended()) {
    set_active(prev_panel, true);
    game_object().set_active(false);
  } else if (!loading) {
    Log::warning("store: there is no loading panel to start the mission with");
    game_object().set_active(false);
  } else if (is_game_play) {
    game_object().set_active(false);
    loading->set_active(true);
    loading->send_message(loading_text::k_start_loading_loaded);
  } else {
    loading->set_active(true);
    loading->send_message(loading_text::k_start_loading, std::string(k_mission_scene));
    game_object().set_active(false);
  }
  cue(play_fx::k_click);
}

void store_selection::panel_active_click(int no) {
  active_panel_no = no;
  show_tab_highlight();
  cue(play_fx::k_click);
}

void store_selection::show_tab_highlight() const {
  for (size_t i = 0; i < tab_highlights.size(); ++i) {
    set_active(tab_highlights[i], static_cast<int>(i) == active_panel_no);
  }
}

void store_selection::bind(MessageTable& t) {
  ScreenAds::bind(t, &store_selection::ads_, ScreenAds::Helpers::Banners);
  t.on(k_set_prev_panel, &store_selection::set_prev_panel);
  t.on("buy_medic_pack", &store_selection::buy_medic_pack);
  t.on("buy_air_strike_pack", &store_selection::buy_air_strike_pack);
  t.on("buy_armour_pack", &store_selection::buy_armour_pack);
  t.on("back_pressed", &store_selection::back_pressed);
  t.on("play_btn_pressed", &store_selection::play_btn_pressed);
  t.on("panel_active_click", &store_selection::panel_active_click);
  t.on("get_count_of_items", &store_selection::get_count_of_items);
}

}  // namespace ih
