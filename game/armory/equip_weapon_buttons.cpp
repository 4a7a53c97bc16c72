/*
 * Switches between the equip and equipped buttons by comparing the weapon number in game_data with
 * that of the display it sits in. Equipping is left to the weapon selection panel, reached by
 * message.
 */
#include "game/armory/equip_weapon_buttons.h"

#include "engine/engine.h"
#include "game/armory/guns.h"
#include "game/armory/weapon_selection.h"
#include "game/audio/play_fx.h"
#include "game/state/game_data.h"
#include "game/ui/scene_refs.h"

namespace ih {

void equip_weapon_buttons::refresh() {
  weapon_no = game_data::Instance(game_object().engine()).ist_weapon_no();
  // With no guns component on a parent, my_weapon_no keeps its earlier value.
  if (const guns* display = game_object().get_component_in_parent<guns>()) my_weapon_no = display->this_weapon_no;
  const bool equipped = weapon_no == my_weapon_no;
  ui::set_active(equiped_btn_obj, equipped);
  ui::set_active(equip_btn_obj, !equipped);
  ui::set_active(play_button, equipped);
}

void equip_weapon_buttons::btn_equip() {
  if (weapon_selection* panel = game_object().engine().find_object_of_type<weapon_selection>()) {
    panel->game_object().send_message(weapon_selection::k_set_game_data_values);
  } else {
    Log::warning("equip_weapon_buttons: there is no weapon selection panel to equip weapon " +
                 std::to_string(my_weapon_no) + " with");
  }
  // Must follow the message, since it rereads the equipped number from game_data.
  refresh();
  send_interface_cue(play_fx::k_click);
}

void equip_weapon_buttons::bind(MessageTable& t) {
  t.on("btn_equip", &equip_weapon_buttons::btn_equip);
  t.on("refresh", &equip_weapon_buttons::refresh);
}

}  // namespace ih
