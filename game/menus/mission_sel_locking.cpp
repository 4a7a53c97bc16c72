/*
 * Shows each mission entry as open or locked whenever the overview is enabled, from the saved
 * level progress.
 */
#include "game/menus/mission_sel_locking.h"

#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/audio/play_fx.h"
#include "game/ui/interface_cue.h"
#include "game/state/pref_keys.h"

namespace ih {

int mission_sel_locking::levels_in_mission = 496;

namespace {

void show(const std::vector<Ref<Object>>& list, int index, bool shown) {
  if (index < static_cast<int>(list.size())) {
    if (Object* o = list[static_cast<size_t>(index)].get()) o->set_active(shown);
  }
}

}  // namespace

void mission_sel_locking::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("mission_sel_locking.levels_in_mission", state_value(levels_in_mission));
}

void mission_sel_locking::reset_run_state() { levels_in_mission = 496; }

void mission_sel_locking::on_enable() {
  levels_unlocked = Prefs::get(keys::levels_unlocked);
  // Integer division gives the last open entry: 495 unlocked levels give 0 and 496 give 1, so the
  // second entry opens exactly at 496. The check avoids dividing by a zero mission length.
  const int mission = levels_in_mission > 0 ? levels_unlocked / levels_in_mission : 0;
  for (int k = 0; k < k_entries; ++k) {
    const bool open = mission >= k;
    show(mission_unlocked, k, open);
    show(mission_locked, k, !open);
    send_interface_cue(play_fx::k_click);
  }
}

}  // namespace ih
