/*
 * Runs the date check of read_date.cpp with a country condition added before the release is
 * stored. Both gates use the same "dev_rel" key, so a release stored by either is found by the
 * other's next check.
 */
#include "game/ads/read_date_starter.h"

#include "engine/engine.h"
#include "game/ads/read_date.h"
#include "game/menus/preloadingscene.h"
#include "game/state/pref_keys.h"

namespace ih {

bool read_date_starter::dev_release = false;

void read_date_starter::reset_run_state() { dev_release = false; }

void read_date_starter::awake() { Check_For_Release(); }

void read_date_starter::Check_For_Release() {
  const ReleaseCheck check = begin_release_check(game_object().engine());
  if (check.recorded || !check.today) {
    dev_release = check.recorded;
    return;
  }
  date = check.today->day;
  month = check.today->month;
  year = check.today->year;
  if (!release_reached(*check.today, expected_date, expected_month, expected_year)) {
    dev_release = false;
    return;
  }
  // Reached only once the date has passed; a held country without the ignore flag leaves the key
  // at 0.
  if (Prefs::get(keys::which_country) != k_held_country || preloadingscene::ignore_country) {
    dev_release = true;
    Prefs::set(keys::dev_rel, 1);
  }
}

}  // namespace ih
