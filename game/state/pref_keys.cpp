/*
 * Builds the preference keys that carry a number or an action's word by joining it to fixed text.
 * Numbers go through std::to_string, so there is no padding and a negative one keeps its minus
 * sign.
 */
#include "game/state/pref_keys.h"

namespace ih::keys {

std::string level_fail_count(int level) { return "level_no_" + std::to_string(level) + "_fail_count"; }
std::string weapons_unlocked(int weapon) { return "weapons_unlocked_" + std::to_string(weapon); }
std::string weapon_clipsize(int weapon) { return "weapon_" + std::to_string(weapon) + "_clipsize"; }
std::string weapon_damage(int weapon) { return "weapon_" + std::to_string(weapon) + "_damage"; }
std::string weapon_stability(int weapon) { return "weapon_" + std::to_string(weapon) + "_stability"; }
// The number leads here: gift_weapon(3) gives "3weapon".
std::string gift_weapon(int number) { return std::to_string(number) + "weapon"; }
std::string stars_value(int page) { return "stars_value" + std::to_string(page); }
std::string binding(std::string_view action) { return "bind_" + std::string(action); }

}  // namespace ih::keys
