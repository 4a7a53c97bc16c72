#include "game/items/store_item_controller.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/hud/InGameGUI.h"
#include "game/items/air_strike_movement.h"
#include "game/kit/player/fps_player.h"
#include "game/state/pref_keys.h"

namespace ih {

void store_item_controller::bind(MessageTable& t) {
  t.on("set_player_prefs", &store_item_controller::set_player_prefs);
  t.on("calculate_variable_values", &store_item_controller::calculate_variable_values);
  t.on("set_gui_values", &store_item_controller::set_gui_values);
  t.on("bombard_enemies", &store_item_controller::bombard_enemies);
  t.on("consume_air_strike", &store_item_controller::consume_air_strike);
  t.on("use_medic_kit", &store_item_controller::use_medic_kit);
  t.on("OffOanel", &store_item_controller::OffOanel);
}

void store_item_controller::awake() { set_player_prefs(); }

void store_item_controller::start() {
  calculate_variable_values();
  set_gui_values();
}

void store_item_controller::set_player_prefs() {
  // A mission opened without the boot scene still starts with something to use.
  if (!Prefs::has(keys::air_strike_count)) Prefs::set(keys::air_strike_count, k_first_air_strikes);
  if (!Prefs::has(keys::medic_pack_count)) Prefs::set(keys::medic_pack_count, k_first_medic_packs);
  if (!Prefs::has(keys::shield_count)) Prefs::set(keys::shield_count, k_first_shields);
}

void store_item_controller::calculate_variable_values() {
  air_strike_count = Prefs::get(keys::air_strike_count);
  medic_pack_count = Prefs::get(keys::medic_pack_count);
  shield_count = Prefs::get(keys::shield_count);
  if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
  if (InGameGUI* gui = gui_script.get()) {
    gui->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
  }
}

FpsPlayer* store_item_controller::fps_player() const {
  Object* root = player.get();
  return root ? root->get_component_in_children<FpsPlayer>(true) : nullptr;
}

bool store_item_controller::items_usable() const {
  const FpsPlayer* fps = fps_player();
  if (fps && fps->is_dead()) return false;
  const InGameGUI* gui = gui_script.get();
  return !(gui && gui->is_game_ended);
}

void store_item_controller::use_medic_kit() {
  FpsPlayer* fps = fps_player();
  if (!fps || fps->max_hit_points() <= 0.0f) {
    Log::warning("store_item_controller: no player to heal; the medical kit is kept");
    return;
  }
  // A dead player cannot be healed (the kit's heal does nothing below 1 hit point): no kit is
  // spent on him, nor once the mission is over.
  if (!items_usable()) {
    Log::info("store_item_controller: the player is dead or the mission is over; the medical kit is kept");
    return;
  }
  const float health_percent = fps->hit_points() / fps->max_hit_points() * 100.0f;
  if (health_percent < k_heal_below_percent) {
    if (medic_pack_count <= 0) {
      // The HUD only offers a kit it shows; a console call with none must not heal for free.
      Log::info("store_item_controller: no medical kit left");
      return;
    }
    fps->HealPlayer(k_medic_heal);
    --medic_pack_count;
    Prefs::set(keys::medic_pack_count, medic_pack_count);
    set_gui_values();
    return;
  }
  if (Object* panel = MedicMessagePanel.get()) panel->set_active(true);
  // A second refusal while the message shows keeps it up for its full time.
  cancel_invoke("OffOanel");
  invoke("OffOanel", k_medic_message_seconds);
}

void store_item_controller::OffOanel() {
  if (Object* panel = MedicMessagePanel.get()) panel->set_active(false);
}

void store_item_controller::bombard_enemies() {
  if (!items_usable()) {
    Log::info("store_item_controller: the player is dead or the mission is over; the air strike is kept");
    if (InGameGUI* gui = gui_script.get()) gui->AirStrikePressed = false;
    return;
  }
  Object* spawn = HeliAirStrikeSpawnPos.get();
  if (!jet || !spawn) {
    // Nothing can fly: keep the strike and free the button the HUD has just locked.
    Log::error("store_item_controller: no strike aircraft or spawn marker; the air strike is kept");
    if (InGameGUI* gui = gui_script.get()) gui->AirStrikePressed = false;
    return;
  }
  Object* aircraft = jet.instantiate(spawn->transform().position(), spawn->transform().rotation());
  if (auto* strike = aircraft ? aircraft->get_component<air_strike_movement>() : nullptr) {
    strike->MyDestPos = HeliAirStrikeDestPos;
    strike->gui_script = gui_script;
  } else {
    Log::error("store_item_controller: the strike aircraft has no air_strike_movement");
  }
  consume_air_strike();
}

void store_item_controller::consume_air_strike() {
  if (air_strike_count > 0) {
    --air_strike_count;
    Prefs::set(keys::air_strike_count, air_strike_count);
  }
  set_gui_values();
}

}  // namespace ih
