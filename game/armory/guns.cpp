#include "game/armory/guns.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"
#include "game/ui/scene_refs.h"

namespace ih {

bool guns::is_owned(int weapon_no) { return Prefs::get_int(keys::weapons_unlocked(weapon_no), 0) != 0; }

void guns::awake() {
  const std::string key = keys::weapons_unlocked(this_weapon_no);
  // The first weapon is the free one.
  if (!Prefs::has_key(key)) Prefs::set_int(key, this_weapon_no == 1 ? 1 : 0);
}

void guns::on_enable() {
  const bool owned = is_owned(this_weapon_no);
  ui::set_active(locked_obj, !owned);
  ui::set_active(unlocked_obj, owned);
  // Every marker the scene gives, not only the first three: the catalogue decides how many.
  for (size_t k = 1; k < LockObj.size(); ++k) ui::set_active(LockObj[k], !is_owned(static_cast<int>(k)));
}

}  // namespace ih
