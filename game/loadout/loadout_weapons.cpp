/*
 * Turns a 0-based loadout index into weapons from the catalogue and puts them into words.
 * loadout_weapons does the lookups, LoadoutWeapons joins the names it found, and weapon_handling
 * fills a sentence key with one weapon's numbers.
 */
#include "game/loadout/loadout_weapons.h"

#include <cmath>
#include <sstream>
#include <string>

#include "game/kit/weapon_catalog.h"

namespace ih {

namespace {
constexpr int k_sidearm = 1;

// A value within 0.05 of a whole number loses its decimals: 9.97 gives "10", while 2.5 stays
// "2.5".
std::string rounded(float v) {
  std::ostringstream out;
  if (std::fabs(v - std::round(v)) < 0.05f) {
    out << static_cast<int>(std::round(v));
  } else {
    out.precision(1);
    out << std::fixed << v;
  }
  return out.str();
}
}  // namespace

LoadoutWeapons loadout_weapons(const WeaponCatalog& catalog, int loadout) {
  LoadoutWeapons w;
  w.main_number = loadout + 1;
  w.main = catalog.find(w.main_number);
  // Loadout 0 has the sidearm itself as its main weapon, so the pointer stays null and names()
  // does not list it twice.
  if (w.main_number != k_sidearm) w.sidearm = catalog.find(k_sidearm);
  return w;
}

std::string LoadoutWeapons::main_name() const {
  return main ? main->name : "Weapon " + std::to_string(main_number);
}

std::string LoadoutWeapons::names() const {
  std::string out = main_name();
  if (sidearm) out += " + " + sidearm->name;
  return out;
}

// Exploding is tested first, so an automatic weapon that explodes still reads as thrown. A walk
// speed factor of 0.85 shows as 85.
TranslatedText weapon_handling(const WeaponSpec& weapon) {
  const char* key = weapon.explodes()  ? "thrown · {0} throws a second · range {1} m · walk speed {2} %"
                    : weapon.automatic ? "automatic · {0} shots a second · range {1} m · walk speed {2} %"
                                       : "single shot · {0} shots a second · range {1} m · walk speed {2} %";
  return {key,
          {rounded(weapon.fire_rate), rounded(weapon.range),
           std::to_string(static_cast<int>(std::round(weapon.walk_speed_factor() * 100)))}};
}

}  // namespace ih
