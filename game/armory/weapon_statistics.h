#pragma once
// The three upgradable statistics of a weapon as the armory names and shows them: the word in
// the preference keys, the caption, the unit a value is given in, and the catalogue's table.
#include <array>
#include <string>

#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

struct UpgradeBar;
struct WeaponSpec;

enum class Statistic { ClipSize, Damage, Stability };

inline constexpr std::array<Statistic, 3> k_statistics{Statistic::ClipSize, Statistic::Damage, Statistic::Stability};

/// "clipsize", "damage" or "stability", as in "weapon_" + n + "_" + word.
const char* statistic_key(Statistic statistic);
/// "weapon_" + weapon + "_" + statistic_key.
std::string statistic_pref_key(int weapon, Statistic statistic);
/// "CLIP SIZE", "DAMAGE", "AMMO".
const char* statistic_caption(Statistic statistic);
/// What a value of this weapon's statistic counts: "rounds", "per hit", "spare"...
std::string statistic_unit(const WeaponSpec& weapon, Statistic statistic);
const UpgradeBar& statistic_bar(const WeaponSpec& weapon, Statistic statistic);

/// One line on how the weapon fights: "Automatic · 10 shots a second · 120 m".
TranslatedText weapon_summary(const WeaponSpec& weapon);

/// `text` in capitals (ASCII), as headings show weapon names.
std::string upper_case(std::string text);

}  // namespace ih
