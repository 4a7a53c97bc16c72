/*
 * Turns a level stored in Prefs into a bar, a percentage and a price, and sells the next level for
 * coins. awake builds the Prefs key the other methods read, so it has to come first. fill_the_bar
 * writes the price label and next_invent_no, and upgrade_pressed reads both back, so the price
 * charged is the price on screen. update then owns the percentage label, rolling it after the bar
 * is enabled and holding it at perccentage_no afterwards.
 */
#include "game/armory/inventory.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/state/pref_keys.h"
#include "game/store/purchase_meta.h"
#include "game/store/show_values.h"
#include "game/store/store_selection.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {
constexpr const char* k_top_level_word = "UPGRADED";
}

void inventory::awake() {
  weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
  // The starting level is written only when the key is missing, so a level already bought survives
  // later visits.
  if (!Prefs::has_key(weapon_name)) Prefs::set_int(weapon_name, initial_value);
}

void inventory::on_enable() {
  fill_the_bar();
  start_effect = true;
}

void inventory::show_percentage(int value) const {
  if (Text* label = perccentage.get()) label->text = std::to_string(value) + "%";
}

void inventory::fill_the_bar() {
  const int level = Prefs::get_int(weapon_name, 0);
  // The divisor is held at 1 or more, so a zero full_bar_levels cannot divide by zero. Level 7 of
  // 20 gives a fill of 0.35 and reads 35%; a level above full_bar_levels stays at 100%.
  const float fill = std::clamp(static_cast<float>(level) / static_cast<float>(std::max(full_bar_levels, 1)), 0.0f, 1.0f);
  if (Image* bar = bar_image.get()) bar->set_fill_amount(fill);
  // A hair above the product keeps 0.35 * 100 from reading as 34.
  perccentage_no = static_cast<int>(std::floor(static_cast<double>(fill) * 100.0 + 1e-4));
  show_percentage(perccentage_no);

  if (level >= final_value) {
    // Setting next_invent_no to the present level is the sign that nothing is for sale;
    // upgrade_pressed refuses on it.
    next_invent_no = level;
    show_top_level();
  } else if (level + 1 >= 0 && level + 1 < static_cast<int>(upgrade_prices.size())) {
    next_invent_no = level + 1;
    ui::set_active(upgrade_btn, true);
    ui::show_number(upgrade_price_text, upgrade_prices[static_cast<size_t>(next_invent_no)]);
  } else {
    // A price table shorter than the levels: the bar cannot be bought further.
    Log::warning("inventory: " + weapon_name + " has no price for level " + std::to_string(level + 1) +
                 "; it cannot be upgraded");
    next_invent_no = level;
    ui::set_active(upgrade_btn, false);
    if (Text* label = upgrade_price_text.get()) label->text.clear();
  }
}

void inventory::show_top_level() {
  ui::set_active(upgrade_btn, false);
  Text* label = upgrade_price_text.get();
  // The translating component also marks a label that has been handled, so repeated refreshes
  // neither rewrite the word nor add a second component.
  if (!label || label->game_object().get_component<Langauge_Changer_UI_Text>()) return;
  label->text = k_top_level_word;
  label->game_object().add_component<Langauge_Changer_UI_Text>();
}

void inventory::update() {
  // Counter runs from 0 to 9, which gives ten rolling frames; the next frame clears it and settles
  // the label on the real value.
  if (start_effect && Counter <= k_rolling_frames - 1) {
    show_percentage(Random::range(0, perccentage_no));
    ++Counter;
  } else {
    Counter = 0;
    start_effect = false;
    show_percentage(perccentage_no);
  }
}

void inventory::upgrade_pressed() {
  const int level = Prefs::get_int(weapon_name, 0);
  if (next_invent_no <= level) {
    Log::info("inventory: " + weapon_name + " is at its top level; nothing to buy");
    return;
  }
  const Text* label = upgrade_price_text.get();
  const std::optional<int> price = label ? purchase_meta::parse_price(label->text) : std::nullopt;
  if (!price) {
    Log::warning("inventory: the price label " + (label ? label->game_object().path() : std::string("(none)")) +
                 (label ? " reads \"" + label->text + "\", not a whole number of coins" : " is missing") +
                 "; " + weapon_name + " not upgraded");
    return;
  }
  const int coins = Prefs::get(keys::total_coins);
  if (*price <= coins) {
    // The level and the coins change in the same frame, so in the same commit.
    Prefs::set_int(weapon_name, next_invent_no);
    // This replaces the label with the following level's price. The amount taken below is the
    // number parsed before that, so the order does not change what the player pays.
    fill_the_bar();
    Prefs::set(keys::total_coins, coins - *price);
    ui::cue(play_fx::k_play_buy_sound);
    show_total_coins();
  } else if (Object* notice = not_enough_coinobj.get()) {
    notice->set_active(true);
    ui::cue(play_fx::k_click);
    notice->send_message(store_selection::k_set_prev_panel, MessageArg(Ref<Object>(game_object())));
  }
}

void inventory::show_total_coins() { show_values::refresh_all(game_object().engine()); }

void inventory::bind(MessageTable& t) {
  t.on("upgrade_pressed", &inventory::upgrade_pressed);
  t.on("show_total_coins", &inventory::show_total_coins);
  t.on("fill_the_bar", &inventory::fill_the_bar);
}

}  // namespace ih
