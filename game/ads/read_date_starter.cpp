#include "game/ads/read_date_starter.h"

#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/ads/read_date.h"
#include "game/menus/preloadingscene.h"
#include "game/state/pref_keys.h"

namespace ih {

bool read_date_starter::dev_release = false;

void read_date_starter::reset_run_state() { dev_release = false; }

void read_date_starter::awake() { Check_For_Release(); }

void read_date_starter::Check_For_Release() {
  if (!Prefs::has(keys::dev_rel)) Prefs::set(keys::dev_rel, 0);
  if (Prefs::get(keys::dev_rel) != 0) {
    dev_release = true;
    return;
  }
  const std::optional<GateDate> today = parse_gate_date(game_object().engine().app().utc_date());
  if (!today) {
    dev_release = false;
    return;
  }
  date = today->day;
  month = today->month;
  year = today->year;
  if (!release_reached(*today, expected_date, expected_month, expected_year)) {
    dev_release = false;
    return;
  }
  if (Prefs::get(keys::which_country) != k_held_country || preloadingscene::ignore_country) {
    dev_release = true;
    Prefs::set(keys::dev_rel, 1);
  }
}

}  // namespace ih
