#pragma once
// What each team-deathmatch loadout carries, in words the loadout panel and the HUD show:
// loadout n puts weapon n + 1 in the player's hands, with the pistol (always his, key 1) as
// the sidearm when the main weapon is another one.
#include <string>

#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

class WeaponCatalog;
struct WeaponSpec;

struct LoadoutWeapons {
  int main_number = 0;                   ///< n + 1
  const WeaponSpec* main = nullptr;      ///< weapon n + 1 (null when the catalogue has none)
  const WeaponSpec* sidearm = nullptr;   ///< the pistol, or null when it is the main weapon

  /// The main weapon's name ("Weapon 4" for a number the catalogue lacks).
  std::string main_name() const;
  /// "Assault Rifle + Pistol".
  std::string names() const;
};

/// The weapons of loadout `loadout` (0-based).
LoadoutWeapons loadout_weapons(const WeaponCatalog& catalog, int loadout);

/// How a weapon handles, in one line: "automatic · 10 shots a second · range 120 m · walk
/// speed 85 %".
TranslatedText weapon_handling(const WeaponSpec& weapon);

}  // namespace ih
