#include "game/state/game_data.h"

#include "game/state/pref_keys.h"

namespace ih {

int game_data::ist_weapon_no() const {
  if (!Prefs::has(keys::weapon_sel_1)) Prefs::set(keys::weapon_sel_1, 1);
  return Prefs::get(keys::weapon_sel_1);
}

void game_data::set_ist_weapon_no(int weapon) const { Prefs::set(keys::weapon_sel_1, weapon); }

// The listing reads what the accessor would give, without creating or writing anything. There
// is nothing to reset: each engine keeps its own slot.
void game_data::list_run_state(Engine& engine, StateListing& out) {
  const game_data* live = engine.find_object_of_type<game_data>();
  auto level = [&](int game_data::*field) {
    return state_value(live ? live->*field : game_data::k_start_level);
  };
  out.emplace_back("game_data.ist_clip_size", level(&game_data::ist_clip_size));
  out.emplace_back("game_data.ist_damage", level(&game_data::ist_damage));
  out.emplace_back("game_data.zoom", level(&game_data::zoom));
  out.emplace_back("game_data.ist_weapon_no",
                   state_value(engine.prefs().get_int(keys::weapon_sel_1.name, keys::weapon_sel_1.absent)));
}

}  // namespace ih
