/*
 * Reads the stored clip-size level and redraws blips, price and button from it on every enable or
 * show_level message; it never changes a level that is already stored.
 */
#include "game/armory/clip_size_controller.h"

#include <algorithm>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"
#include "game/ui/scene_refs.h"

namespace ih {

void clip_size_controller::awake() {
  const std::string key = keys::weapon_clipsize(weapon_number);
  if (!Prefs::has_key(key)) Prefs::set_int(key, initial_value);
}

void clip_size_controller::show_level() {
  const int level = Prefs::get_int(keys::weapon_clipsize(weapon_number), 0);
  for (size_t k = 1; k < blips.size(); ++k) ui::set_active(blips[k], static_cast<int>(k) <= level);
  // At level 1 the price is entry 2. Without the max, a level below -1 would become a huge index
  // and pass for the top level.
  const size_t next = static_cast<size_t>(std::max(level + 1, 0));
  if (level >= final_value || next >= upgrade_prices.size()) {
    ui::set_active(upgrade_btn, false);
    if (Text* label = upgrade_price_text.get()) label->text.clear();
  } else {
    ui::set_active(upgrade_btn, true);
    ui::show_number(upgrade_price_text, upgrade_prices[next]);
  }
}

void clip_size_controller::bind(MessageTable& t) { t.on("show_level", &clip_size_controller::show_level); }

}  // namespace ih
