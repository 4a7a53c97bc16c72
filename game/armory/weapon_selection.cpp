/*
 * Drives the armory panel: browsing, buying and equipping weapons, and leaving for a mission, the
 * test range, the store or the menus. current_weapon is the weapon on display, and browsing
 * changes nothing else; buy_weapon and next_pressed are what store it in Prefs and copy it with
 * its levels into game_data. on_enable starts again from the weapon in game_data, so a browsed
 * weapon that was not confirmed is forgotten. Two static flags carry the wish to reopen this panel
 * across the trip to the test range.
 */
#include "game/armory/weapon_selection.h"

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/armory/guns.h"
#include "game/audio/play_fx.h"
#include "game/menus/links.h"
#include "game/menus/loading_text.h"
#include "game/state/game_data.h"
#include "game/state/pref_keys.h"
#include "game/store/purchase_meta.h"
#include "game/store/show_values.h"
#include "game/store/store_selection.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {

constexpr const char* k_mission_scene = "1";
constexpr const char* k_test_range_scene = "assult_scene";

using ui::cue;
using ui::set_active;

void hide_all(std::vector<Ref<Object>>& list) {
  for (const Ref<Object>& entry : list) set_active(entry, false);
}

}  // namespace

// Being static, these outlive the panel's own object when the scene changes, and reset_run_state
// has to clear them explicitly.
bool weapon_selection::reopen_on_menu_start = false;
bool weapon_selection::reopen_from_main_menu = false;

// ---- Showing -------------------------------------------------------------------------------

void weapon_selection::on_enable() {
  ads_.find(game_object().engine());
  show_values::refresh_all(game_object().engine());
  // Hiding every display before showing one wakes its bars now, so the copy into game_data
  // below comes after them and repairs what they left in ist_clip_size.
  current_weapon = game_data::Instance(game_object().engine()).ist_weapon_no();
  show_weapon(current_weapon);
  // Stored after show_weapon, which may have replaced 0 or an unknown number with 1, so Prefs and
  // game_data get the corrected weapon.
  Prefs::set(keys::current_weapon, current_weapon);
  set_game_data_values();
  total_weapons = weapon_count();
  Hide_Banner();
}

void weapon_selection::show_weapon(int weapon) {
  if (weapon_count() < 1) {
    Log::warning("weapon_selection: the panel has no weapon displays");
    return;
  }
  if (weapon < 1 || weapon > weapon_count()) {
    // 0 is how an old save says "the first weapon"; anything else outside the catalogue would
    // leave the panel without a display.
    if (weapon != 0) {
      Log::warning("weapon_selection: weapon " + std::to_string(weapon) + " is not in the catalogue; weapon 1 shown");
    }
    weapon = 1;
  }
  // The list is indexed by weapon number, so the first weapon's display is entry 1.
  show_only(guns, weapon);
  current_weapon = weapon;
}

void weapon_selection::show_only(std::vector<Ref<Object>>& list, int index) {
  hide_all(list);
  // An index outside the list leaves every entry hidden, so a wrong number from a button opens no
  // panel instead of reading past the end.
  if (index >= 0 && index < static_cast<int>(list.size())) set_active(list[static_cast<size_t>(index)], true);
}

void weapon_selection::set_game_data_values() {
  game_data& data = game_data::Instance(game_object().engine());
  // The weapon number and its levels are set together, so game_data never keeps one weapon's
  // number with another's levels after this call. A level missing from Prefs is copied as 0.
  data.set_ist_weapon_no(current_weapon);
  data.ist_clip_size = Prefs::get_int(keys::weapon_clipsize(current_weapon), 0);
  data.ist_damage = Prefs::get_int(keys::weapon_damage(current_weapon), 0);
  data.zoom = Prefs::get_int(keys::weapon_stability(current_weapon), 0);
}

// ---- Browsing ------------------------------------------------------------------------------

void weapon_selection::next_weapon_btn_click() {
  // total_weapons may limit browsing to fewer weapons than there are displays, but not to more.
  // With a last weapon of 5, stepping on from 5 shows 1.
  const int last = std::min(total_weapons, weapon_count());
  if (last >= 1) show_weapon(current_weapon >= last ? 1 : current_weapon + 1);
  cue(play_fx::k_click);
}

void weapon_selection::prev_weapon_btn_click() {
  const int last = std::min(total_weapons, weapon_count());
  // Stepping back from weapon 1 wraps to the last one, the mirror of the step forward.
  if (last >= 1) show_weapon(current_weapon <= 1 ? last : current_weapon - 1);
  cue(play_fx::k_click);
}

void weapon_selection::next_weapon_btn_click(int wep_no) {
  // A direct choice is checked against the displays alone, not total_weapons, and a number out of
  // range leaves the present display as it is instead of falling back to weapon 1.
  if (wep_no < 1 || wep_no > weapon_count()) {
    Log::warning("weapon_selection: there is no weapon " + std::to_string(wep_no) + " to show");
  } else {
    show_weapon(wep_no);
  }
  cue(play_fx::k_click);
}

// ---- Buying --------------------------------------------------------------------------------

void weapon_selection::BuyButtonClicked_Main(int i) {
  show_only(BuyPanels, i);
  cue(play_fx::k_click);
}

void weapon_selection::CrossClicked_BuyPanels() {
  hide_all(BuyPanels);
  cue(play_fx::k_click);
}

void weapon_selection::buy_weapon(Object* coins_req) {
  // The price is whatever the label on the pressed panel reads; a missing object, a missing text
  // or a text that is no price ends the purchase before anything is written.
  const Text* label = coins_req ? coins_req->get_component<Text>() : nullptr;
  const std::optional<int> price = label ? purchase_meta::parse_price(label->text) : std::nullopt;
  if (!price) {
    Log::warning("weapon_selection: the price label " + (coins_req ? coins_req->path() : std::string("(none)")) +
                 (label ? " reads \"" + label->text + "\", not a whole number of coins" : " has no text") +
                 "; weapon " + std::to_string(current_weapon) + " not bought");
    hide_all(BuyPanels);
    send_interface_cue(play_fx::k_click);
    return;
  }
  if (guns::is_owned(current_weapon)) {
    // A second purchase would only take coins.
    Log::info("weapon_selection: weapon " + std::to_string(current_weapon) + " is already owned; nothing bought");
    hide_all(BuyPanels);
    send_interface_cue(play_fx::k_click);
    return;
  }
  const int coins = Prefs::get(keys::total_coins);
  if (coins < *price) {
    if (Object* notice = not_enough_coinobj.get()) {
      const MessageArg self{Ref<Object>(game_object())};
      // The panel to return to is sent both before and after the notice is activated; the first
      // send accepts that nobody receives it, while the second expects a receiver.
      notice->send_message(store_selection::k_set_prev_panel, self, SendOptions::DontRequireReceiver);
      notice->set_active(true);
      notice->send_message(store_selection::k_set_prev_panel, self);
      hide_all(BuyPanels);
      send_interface_cue(play_fx::k_click);
    } else {
      Log::warning("weapon_selection: not enough coins, and there is no notice panel to say so");
    }
    return;
  }
  // Everything below is written in this frame and so reaches the store in one commit.
  Prefs::set_int(keys::weapons_unlocked(current_weapon), 1);
  Prefs::set(keys::current_weapon, current_weapon);
  game_data& data = game_data::Instance(game_object().engine());
  data.set_ist_weapon_no(current_weapon);
  // The display reads its ownership when it is enabled, so the unlock has to be stored before it
  // is hidden and shown again here; the other way round it would still look locked.
  show_weapon(data.ist_weapon_no());
  hide_all(BuyPanels);
  Prefs::set(keys::MyWeapon, current_weapon);
  // Runs after show_weapon because showing the display wakes its bars, and the copied levels must
  // be the last word.
  set_game_data_values();
  Prefs::set(keys::total_coins, coins - *price);
  show_values::refresh_all(game_object().engine());
  cue(play_fx::k_play_buy_sound);
}

// ---- Leaving -------------------------------------------------------------------------------

void weapon_selection::return_home() {
  set_active(MainMenuPanel, true);
  // Cleared once used, so the next opening of the panel does not count as coming from the main
  // menu unless it is set again. Hiding this panel is left to the callers.
  coming_from_main_menu = false;
  Hide_Banner();
}

void weapon_selection::next_pressed() {
  if (!guns::is_owned(current_weapon)) {
    // Only the equipped display offers to continue; a locked weapon never goes to a mission.
    Log::warning("weapon_selection: weapon " + std::to_string(current_weapon) +
                 " is locked; continuing with the equipped weapon");
    // The panel falls back to the equipped weapon first, so the two writes below store that one
    // and not the locked one.
    show_weapon(game_data::Instance(game_object().engine()).ist_weapon_no());
  }
  Prefs::set(keys::MyWeapon, current_weapon);
  set_game_data_values();
  if (coming_from_main_menu) {
    return_home();
  } else if (Object* loading = loading_panel.get()) {
    Show_Banner(BANNERTYPE::LevelLoadBanner);
    loading->set_active(true);
    loading->send_message(loading_text::k_start_loading, std::string(k_mission_scene));
  } else {
    Log::warning("weapon_selection: there is no loading panel to start the mission with");
    // Returning here keeps the panel on screen; hiding it below without a loading panel would
    // leave the player with nothing to press.
    return;
  }
  game_object().set_active(false);
  cue(play_fx::k_click);
}

void weapon_selection::back_pressed() {
  // A missing level panel also leads home, so the back button has somewhere to go. The weapon on
  // display is not stored on this way out.
  if (coming_from_main_menu || !level_sel_panel) {
    return_home();
  } else {
    Show_Banner(BANNERTYPE::LevelSelectionBanner);
    set_active(level_sel_panel, true);
  }
  cue(play_fx::k_play_back_sound);
  game_object().set_active(false);
}

void weapon_selection::Test_Weapon(int weapon_no) {
  Object* loading = loading_panel.get();
  if (!loading) {
    Log::warning("weapon_selection: there is no loading panel to open the test range with");
    return;
  }
  // The trial weapon has a key of its own and ownership is not asked, so a locked weapon can be
  // tried without changing the equipped one.
  Prefs::set(keys::test_weapon_no, weapon_no);
  // Coming back, the menu opens on this panel again, as the player left it.
  reopen_on_menu_start = true;
  // The way in is saved as well, so that after the trip back and next can still lead where they
  // would have led before.
  reopen_from_main_menu = coming_from_main_menu;
  game_object().set_active(false);
  loading->set_active(true);
  loading->send_message(loading_text::k_start_loading, std::string(k_test_range_scene));
  cue(k_play_cue);
}

// ---- Upgrades, store, rating ---------------------------------------------------------------

void weapon_selection::upgrade_weapon(int n) {
  // Entry 0 is refused as well as an empty one, and nothing is hidden until the display is known
  // to exist, so a bad number leaves the panel as it was.
  if (n < 1 || n >= static_cast<int>(upgrade_guns.size()) || !upgrade_guns[static_cast<size_t>(n)]) {
    Log::warning("weapon_selection: weapon " + std::to_string(n) + " has no upgrade display");
    return;
  }
  set_active(upgrade_panel, true);
  set_active(weapon_button, false);
  show_only(upgrade_guns, n);
  cue(play_fx::k_click);
}

void weapon_selection::back_of_upgrade() {
  cue(play_fx::k_click);
  set_active(upgrade_panel, false);
  set_active(weapon_button, true);
  // Shown again, the display's bars read the levels just bought.
  if (current_weapon >= 1 && current_weapon <= weapon_count()) {
    // Switching the display off and on makes its bars run on_enable, which reads the stored levels
    // again and restarts the rolling percentage.
    set_active(guns[static_cast<size_t>(current_weapon)], false);
    set_active(guns[static_cast<size_t>(current_weapon)], true);
  }
}

void weapon_selection::open_store() {
  Object* store = store_panel.get();
  if (!store) {
    Log::warning("weapon_selection: there is no store panel to open");
    return;
  }
  // Everything up to here leaves the panel untouched, so a missing store keeps the player where
  // they are.
  cue(play_fx::k_click);
  store->set_active(true);
  // The store's back button brings this panel back.
  store->send_message(store_selection::k_set_prev_panel, MessageArg(Ref<Object>(game_object())));
  game_object().set_active(false);
}

void weapon_selection::rate_us_pressed() {
  Application::open_url(links::rate_us_link);
  cue(play_fx::k_click);
}

void weapon_selection::bind(MessageTable& t) {
  ScreenAds::bind(t, &weapon_selection::ads_, ScreenAds::Helpers::Banners);
  // One name for both: without an argument it steps to the next weapon, with one it shows it.
  t.on_raw("next_weapon_btn_click", [](Component& c, const MessageArg& arg) {
    auto& self = static_cast<weapon_selection&>(c);
    // An int argument goes to the overload that shows a given weapon and an empty one to the step;
    // any other type is reported and changes nothing.
    if (const int* n = std::get_if<int>(&arg)) {
      self.next_weapon_btn_click(*n);
    } else if (std::holds_alternative<std::monostate>(arg)) {
      self.next_weapon_btn_click();
    } else {
      message_detail::report_bad_argument(c, "next_weapon_btn_click", "int", arg);
    }
  });
  t.on("prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click);
  t.on("buy_weapon", &weapon_selection::buy_weapon);
  t.on("Test_Weapon", &weapon_selection::Test_Weapon);
  t.on("next_pressed", &weapon_selection::next_pressed);
  t.on("back_pressed", &weapon_selection::back_pressed);
  t.on("upgrade_weapon", &weapon_selection::upgrade_weapon);
  t.on("back_of_upgrade", &weapon_selection::back_of_upgrade);
  t.on("open_store", &weapon_selection::open_store);
  t.on("rate_us_pressed", &weapon_selection::rate_us_pressed);
  t.on("BuyButtonClicked_Main", &weapon_selection::BuyButtonClicked_Main);
  t.on("CrossClicked_BuyPanels", &weapon_selection::CrossClicked_BuyPanels);
  t.on(k_set_game_data_values, &weapon_selection::set_game_data_values);
}

void weapon_selection::reset_run_state() {
  // Both flags go together, since reopen_from_main_menu only adds to what reopen_on_menu_start
  // asks for.
  reopen_on_menu_start = false;
  reopen_from_main_menu = false;
}

void weapon_selection::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("weapon_selection.reopen_on_menu_start", state_value(reopen_on_menu_start));
  out.emplace_back("weapon_selection.reopen_from_main_menu", state_value(reopen_from_main_menu));
}

}  // namespace ih
