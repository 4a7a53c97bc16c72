/*
 * Shows one upgrade display out of a list and hands over to the selection panel on the way back.
 * The display number is read from a GameManager static each time the panel is enabled, so it has
 * to be set before activation. Leaving sends its messages first, then hides the displays and this
 * panel before the selection panel comes up.
 */
#include "game/armory/weapons_upgrade.h"

#include "engine/engine.h"
#include "game/audio/play_fx.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"
#include "game/ui/scene_refs.h"

namespace ih {

void weapons_upgrade::on_enable() {
  current_weapon = GameManager::weapon_upgrade_no;
  // With an empty list the index ends at 0 and the loop below touches nothing.
  if (current_weapon < 0 || current_weapon >= static_cast<int>(guns.size())) {
    // An empty card would leave the player nothing to do but go back.
    Log::warning("weapons_upgrade: there is no upgrade display " + std::to_string(current_weapon) +
                 "; the first one is shown");
    current_weapon = 0;
  }
  // Switches the others off too, so a display left on earlier can't stay beside the chosen one.
  for (size_t k = 0; k < guns.size(); ++k) ui::set_active(guns[k], static_cast<int>(k) == current_weapon);
}

void weapons_upgrade::back_pressed() {
  Engine& engine = game_object().engine();
  if (Prefs::get(keys::my_custom_level_fail_tut_purchase) == 1) {
    if (Object* tutorial = engine.find_with_tag("forced_failed_tut")) {
      tutorial->send_message(k_switch_next, {}, SendOptions::DontRequireReceiver);
    }
  }
  if (Object* banner = engine.find_with_tag("custom_banner")) {
    banner->send_message(k_screen_change, {}, SendOptions::DontRequireReceiver);
  }
  for (const Ref<Object>& display : guns) ui::set_active(display, false);
  game_object().set_active(false);
  ui::set_active(weapons_selection_panel, true);
  send_interface_cue(play_fx::k_click);
}

void weapons_upgrade::show_total_coins() { show_values::refresh_all(game_object().engine()); }

void weapons_upgrade::bind(MessageTable& t) {
  t.on("back_pressed", &weapons_upgrade::back_pressed);
  t.on("show_total_coins", &weapons_upgrade::show_total_coins);
}

}  // namespace ih
