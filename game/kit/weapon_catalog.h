#pragma once
// WeaponCatalog: the weapons the player can own, read from data/weapons.json, with the
// per-level tables the armory's upgrade bars and the weapon holder read.
//
// Level tables: in the file every "values" and "prices" array starts at level 1 (its first
// entry is level 1), needs at least final_level entries, and a bar's two arrays are equally
// long; values rise strictly with level. The loader shifts them by one, so
// in memory values[level] and prices[level] are indexed by the level itself and entry 0 is a
// placeholder that is never read, the same as weapon numbers, which run 1..N without gaps.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/json_file.h"

namespace ih {

enum class WeaponKind { Pistol, Rifle, Sniper, Shotgun, MachineGun, Grenade, Melee, SubmachineGun };

/// Name of a kind as written in the data file ("machine_gun").
std::string_view weapon_kind_name(WeaponKind kind);

/// One upgradable statistic of a weapon: the levels it starts and ends at, the statistic at
/// each level and the coins that buy each level. Tables are indexed by level; entry 0 unused.
struct UpgradeBar {
  int initial_level = 1;
  int final_level = 1;
  std::vector<float> values{0.0f};  ///< values[level]; rises with level
  std::vector<int> prices{0};       ///< prices[level]: coins to reach that level

  /// Highest level the tables hold.
  int table_levels() const { return static_cast<int>(values.size()) - 1; }
  /// The statistic at `level`, clamped to the levels the table holds (0 when it holds none).
  float value_at(int level) const;
  /// The price of reaching `level`, clamped like value_at.
  int price_at(int level) const;
};

/// Everything the game tunes about one weapon.
struct WeaponSpec {
  int number = 0;                ///< 1..N, also the slot the weapon holder equips
  std::string name;
  WeaponKind kind = WeaponKind::Pistol;
  int price = 0;                 ///< coins to buy; weapon 1 is free
  float weight = 0;              ///< 0..100; walking speed is scaled by 1 - weight/100
  float fire_rate = 1;           ///< shots (or throws) per second
  float spread = 0;              ///< cone half-angle of a shot, degrees
  float recoil = 0;              ///< upward kick per shot, degrees
  float reload_seconds = 1;
  float range = 100;             ///< metres a shot (or throw) reaches
  int pellets = 1;               ///< rays per shot; more than 1 for a shotgun
  float zoom_fov = 60;           ///< field of view while aiming, degrees
  bool scope = false;            ///< aiming shows a scope rather than iron sights
  bool automatic = false;        ///< holding the trigger keeps firing
  float explosion_radius = 0;    ///< metres; above 0 only for weapons that explode
  float fuse_seconds = 0;        ///< from throw to blast
  UpgradeBar clip_size;          ///< rounds per clip
  UpgradeBar damage;             ///< damage per hit (per pellet; the blast's damage at its centre for a grenade)
  UpgradeBar stability;          ///< ammunition: spare rounds carried besides the clip ("_stability" keys)

  /// Multiplier of walking speed while this weapon is held.
  float walk_speed_factor() const { return 1.0f - weight / 100.0f; }
  bool explodes() const { return explosion_radius > 0; }
};

/// The weapons, numbered 1..count().
class WeaponCatalog {
 public:
  static constexpr const char* k_file_name = "weapons.json";

  /// Loads `data_dir`/weapons.json; the error names the file and the field.
  static Loaded<WeaponCatalog> load(const std::filesystem::path& data_dir);
  /// Loads one file by its full path.
  static Loaded<WeaponCatalog> load_file(const std::filesystem::path& file);

  int count() const { return static_cast<int>(weapons_.size()); }
  /// The weapon numbered `number`, or null outside 1..count().
  const WeaponSpec* find(int number) const;
  /// All weapons in number order (weapons()[0] is weapon 1).
  const std::vector<WeaponSpec>& weapons() const { return weapons_; }

 private:
  std::vector<WeaponSpec> weapons_;
};

}  // namespace ih
