/*
 * Reads the weapon list from a JSON file and checks it strictly on the way. load_file walks the
 * array through read_weapon, which calls read_bar for the three upgradable values; the first bad
 * field ends the read, and the caller gets either a full catalog or the error. Weapon numbers and
 * levels count from 1: find subtracts one to index the list, while the bars keep a filler entry 0
 * so that a level indexes them directly.
 */
#include "game/kit/weapon_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace ih {

namespace {

using Field = JsonFile::Field;

constexpr int k_max_levels = 50;
constexpr int k_max_price = 100'000'000;

// Serves both directions, read_kind and weapon_kind_name. A new kind needs an entry and a larger
// size here, and its name in the message of read_kind.
constexpr std::array<std::pair<WeaponKind, std::string_view>, 8> k_kinds{{
    {WeaponKind::Pistol, "pistol"},
    {WeaponKind::Rifle, "rifle"},
    {WeaponKind::Sniper, "sniper"},
    {WeaponKind::Shotgun, "shotgun"},
    {WeaponKind::MachineGun, "machine_gun"},
    {WeaponKind::Grenade, "grenade"},
    {WeaponKind::Melee, "melee"},
    {WeaponKind::SubmachineGun, "submachine_gun"},
}};

WeaponKind read_kind(const Field& field) {
  const std::string name = field.as_string();
  for (const auto& [kind, text] : k_kinds) {
    if (text == name) return kind;
  }
  field.fail("must be one of pistol, rifle, submachine_gun, sniper, shotgun, machine_gun, grenade, melee");
}

/// How the values of one bar must look: whole numbers or not, and their smallest and largest.
struct BarRule {
  bool whole;
  float min;
  float max;
};

UpgradeBar read_bar(const Field& field, const BarRule& rule) {
  field.allow_only({"initial_level", "final_level", "values", "prices"});
  UpgradeBar bar;
  bar.initial_level = field.at("initial_level").as_int(1, k_max_levels);
  const Field final_level = field.at("final_level");
  bar.final_level = final_level.as_int(1, k_max_levels);
  if (bar.final_level < bar.initial_level) {
    final_level.fail("must not be below initial_level (" + std::to_string(bar.initial_level) + ")");
  }

  const Field values = field.at("values");
  const size_t levels = values.array_size();
  // The table may run past final_level, up to 50 levels: final_level 3 with 5 values passes, with
  // 2 it fails.
  if (levels < static_cast<size_t>(bar.final_level) || levels > static_cast<size_t>(k_max_levels)) {
    values.fail("needs one entry per level from 1 to final_level (" + std::to_string(bar.final_level) +
                ") and at most " + std::to_string(k_max_levels) + ", has " + std::to_string(levels));
  }
  bar.values.assign(1, 0.0f);  // entry 0: levels start at 1
  for (size_t i = 0; i < levels; ++i) {
    const Field entry = values.at(i);
    const float v = entry.as_float(rule.min, rule.max);
    if (rule.whole && std::floor(v) != v) entry.fail("must be a whole number");
    // The first value is not compared, because back() is then the filler 0 and a stability that
    // starts at 0 would be refused. After that, equal neighbours fail as well: 10, 20, 20 stops at
    // level 3.
    if (i > 0 && v <= bar.values.back()) {
      values.fail("must rise with level (level " + std::to_string(i + 1) + " is not above level " +
                  std::to_string(i) + ")");
    }
    bar.values.push_back(v);
  }

  const Field prices = field.at("prices");
  const size_t priced = prices.array_size();
  if (priced != levels) {
    prices.fail("needs one price per level, as many as values (" + std::to_string(levels) + "), has " +
                std::to_string(priced));
  }
  // Same filler as in values, so that prices[level] and values[level] belong together.
  bar.prices.assign(1, 0);
  for (size_t i = 0; i < priced; ++i) bar.prices.push_back(prices.at(i).as_int(0, k_max_price));
  return bar;
}

WeaponSpec read_weapon(const Field& field, int expected_number) {
  field.allow_only({"number", "name", "kind", "price", "weight", "fire_rate", "spread", "recoil",
                    "reload_seconds", "range", "pellets", "zoom_fov", "scope", "automatic", "explosion",
                    "clip_size", "damage", "stability"});
  WeaponSpec w;
  const Field number = field.at("number");
  w.number = number.as_int(1, 1000);
  // find relies on this: weapon n has to lie at index n - 1.
  if (w.number != expected_number) {
    number.fail("must be " + std::to_string(expected_number) + ": weapons are numbered 1..N in order, without gaps");
  }
  w.name = field.at("name").as_string();
  const Field kind = field.at("kind");
  w.kind = read_kind(kind);
  const Field price = field.at("price");
  w.price = price.as_int(0, k_max_price);
  if (w.number == 1 && w.price != 0) price.fail("must be 0: weapon 1 is the free starting weapon");
  w.weight = field.at("weight").as_float(0, 100);
  w.fire_rate = field.at("fire_rate").as_float_above(0, 100);
  w.spread = field.at("spread").as_float(0, 45);
  w.recoil = field.at("recoil").as_float(0, 45);
  w.reload_seconds = field.at("reload_seconds").as_float_above(0, 60);
  w.range = field.at("range").as_float_above(0, 5000);
  const Field pellets = field.at("pellets");
  w.pellets = pellets.as_int(1, 64);
  if (w.kind == WeaponKind::Shotgun && w.pellets < 2) pellets.fail("must be more than 1 for a shotgun");
  w.zoom_fov = field.at("zoom_fov").as_float_above(0, 120);
  if (auto scope = field.find("scope")) w.scope = scope->as_bool();
  if (auto automatic = field.find("automatic")) w.automatic = automatic->as_bool();

  // Other kinds may have an explosion block too, but a grenade must. Without one, radius and fuse
  // keep the defaults of WeaponSpec.
  if (auto explosion = field.find("explosion")) {
    explosion->allow_only({"radius", "fuse_seconds"});
    w.explosion_radius = explosion->at("radius").as_float_above(0, 100);
    w.fuse_seconds = explosion->at("fuse_seconds").as_float(0, 30);
  } else if (w.kind == WeaponKind::Grenade) {
    field.fail_at("explosion", "is missing (a grenade explodes)");
  }

  // Clip size and stability are whole numbers, while damage may have fractions. Only stability may
  // be 0.
  w.clip_size = read_bar(field.at("clip_size"), {true, 1, 10'000});
  w.damage = read_bar(field.at("damage"), {false, 0.001f, 100'000});
  w.stability = read_bar(field.at("stability"), {true, 0, 1'000'000});
  return w;
}

}  // namespace

std::string_view weapon_kind_name(WeaponKind kind) {
  for (const auto& [k, text] : k_kinds) {
    if (k == kind) return text;
  }
  return "?";
}

float UpgradeBar::value_at(int level) const {
  // A bar with no entries, or nothing but the filler, has no level 1 to read; leaving here also
  // keeps the clamp bounds in order.
  if (values.size() < 2) return 0.0f;
  return values[static_cast<size_t>(std::clamp(level, 1, table_levels()))];
}

int UpgradeBar::price_at(int level) const {
  if (prices.size() < 2) return 0;
  // Levels outside the table read its nearest end: with three levels priced, level 0 gives the
  // first price and level 9 the third.
  return prices[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(prices.size()) - 1))];
}

const WeaponSpec* WeaponCatalog::find(int number) const {
  if (number < 1 || number > count()) return nullptr;
  // Points into the catalog's own list, so it must not be used after the catalog is gone.
  return &weapons_[static_cast<size_t>(number - 1)];
}

Loaded<WeaponCatalog> WeaponCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<WeaponCatalog> WeaponCatalog::load_file(const std::filesystem::path& file) {
  WeaponCatalog catalog;
  std::string error = JsonFile::read(file, [&](const Field& root) {
    root.allow_only({"weapons"});
    const Field list = root.at("weapons");
    const size_t n = list.array_size(1);
    for (size_t i = 0; i < n; ++i) catalog.weapons_.push_back(read_weapon(list.at(i), static_cast<int>(i) + 1));
  });
  // Weapons read before the failure are dropped with the local catalog.
  if (!error.empty()) return Loaded<WeaponCatalog>::failure(std::move(error));
  return Loaded<WeaponCatalog>::success(std::move(catalog));
}

}  // namespace ih
