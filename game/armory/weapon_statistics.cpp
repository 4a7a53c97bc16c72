/*
 * Turns a weapon's catalogue entry into the words, preference keys and value tables that the
 * armory shows. Each lookup is its own switch over the statistic, so a new enumerator needs a case
 * in all four of them. No state is kept here; results depend on the arguments alone.
 */
#include "game/armory/weapon_statistics.h"

#include <cctype>

#include "game/kit/weapon_catalog.h"

namespace ih {

// These words become part of stored preference keys, so changing one would lose touch with values
// already saved.
const char* statistic_key(Statistic statistic) {
  switch (statistic) {
    case Statistic::ClipSize: return "clipsize";
    case Statistic::Damage: return "damage";
    case Statistic::Stability: return "stability";
  }
  return "";
}

std::string statistic_pref_key(int weapon, Statistic statistic) {
  return "weapon_" + std::to_string(weapon) + "_" + statistic_key(statistic);
}

const char* statistic_caption(Statistic statistic) {
  switch (statistic) {
    case Statistic::ClipSize: return "CLIP SIZE";
    case Statistic::Damage: return "DAMAGE";
    case Statistic::Stability: return "AMMO";
  }
  return "";
}

std::string statistic_unit(const WeaponSpec& weapon, Statistic statistic) {
  const bool grenade = weapon.kind == WeaponKind::Grenade;
  switch (statistic) {
    case Statistic::ClipSize: return grenade ? "in hand" : "rounds";
    // The grenade test comes before the pellet count, so a grenade's damage reads as blast
    // whatever its pellets.
    case Statistic::Damage: return grenade ? "blast" : weapon.pellets > 1 ? "per pellet" : "per hit";
    case Statistic::Stability: return grenade ? "grenades spare" : "spare";
  }
  return "";
}

// The reference points into `weapon` and is valid only as long as that entry lives.
const UpgradeBar& statistic_bar(const WeaponSpec& weapon, Statistic statistic) {
  switch (statistic) {
    case Statistic::ClipSize: return weapon.clip_size;
    case Statistic::Damage: return weapon.damage;
    case Statistic::Stability: return weapon.stability;
  }
  return weapon.clip_size;
}

namespace {
// For values of zero or more: 7.25 becomes 73 tenths and reads "7.3", while 12.0 becomes 120 and
// reads "12".
std::string one_decimal(float v) {
  const int tenths = static_cast<int>(v * 10.0f + 0.5f);
  return tenths % 10 == 0 ? std::to_string(tenths / 10) : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
}  // namespace

// The first match wins, so an automatic gun with a scope is described as automatic.
TranslatedText weapon_summary(const WeaponSpec& weapon) {
  const std::string rate = one_decimal(weapon.fire_rate);
  const std::string range = one_decimal(weapon.range);
  if (weapon.explodes()) return {"Thrown  ·  {0} m blast  ·  {1} m throw", {one_decimal(weapon.explosion_radius), range}};
  if (weapon.pellets > 1) return {"{0} pellets  ·  {1} shots a second  ·  {2} m", {std::to_string(weapon.pellets), rate, range}};
  if (weapon.automatic) return {"Automatic  ·  {0} shots a second  ·  {1} m", {rate, range}};
  if (weapon.scope) return {"Scoped  ·  {0} shots a second  ·  {1} m", {rate, range}};
  return {"Semi-automatic  ·  {0} shots a second  ·  {1} m", {rate, range}};
}

std::string upper_case(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace ih
