/*
 * Makes sure the statistic has a stored level on awake, then draws that level on every enable and
 * publishes it to game_data.
 */
#include "game/armory/bar_fill.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/state/game_data.h"

namespace ih {

std::string bar_fill::key() const { return "weapon_" + std::to_string(weapon_number) + "_" + inventory_name; }

void bar_fill::awake() {
  if (!Prefs::has_key(key())) Prefs::set_int(key(), initial_value);
}

void bar_fill::on_enable() {
  const int level = Prefs::get_int(key(), 0);
  game_data::Instance(game_object().engine()).ist_clip_size = level;
  // The cast avoids integer division: level 3 gives 0.6, not 0.
  if (Image* bar = bar_image.get()) bar->set_fill_amount(static_cast<float>(level) / k_full_levels);
}

}  // namespace ih
