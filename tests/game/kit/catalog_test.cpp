/*
 * Checks the catalogues of weapons, maps and soldiers from two sides. The shipped data files are
 * loaded as they are and tested for values that make sense in play, with maps measured by small
 * geometry helpers that have a test of their own. Small JSON documents built here are written to a
 * temporary folder to check how fields are read, and are then damaged one field at a time. Those
 * damaged versions go through expect_each_fails, which demands an error that starts with the file
 * and the field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "tests/game/data_folder_fixture.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/soldiers/soldier_catalog.h"
#include "game/kit/weapon_catalog.h"

namespace ih {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The path is joined from two string literals at compile time, so the macro has to be a quoted
// string. It points into the source tree, which makes the tests independent of the working
// directory.
const fs::path k_shipped = IRONHOLLOW_SOURCE_DIR "/data";

// A standing body: feet at the point, this wide and this tall.
constexpr float k_body_radius = 0.4f;
constexpr float k_body_height = 1.8f;
constexpr float k_touch = 0.05f;  // standing on a surface is not being inside it

/// `p` in the piece's own frame (origin at its centre, axes turned with its yaw).
Vec3 to_piece(const MapPiece& piece, const Vec3& p) {
  // The offset from the centre is taken first and then turned back by the yaw; the other way round
  // would turn the world position about the origin. Only yaw is undone, so a ramp is treated as
  // its upright box.
  return glm::inverse(quat_from_euler({0, piece.yaw, 0})) * (p - piece.position);
}

/// True when a body standing at `feet` would intersect the piece's box.
bool body_overlaps(const MapPiece& piece, const Vec3& feet, float radius = k_body_radius,
                   float height = k_body_height) {
  const Vec3 local = to_piece(piece, feet);
  // The box is widened by the body's radius on each side, so the feet can be tested as a point. A
  // body that just touches a side does not overlap. At the corners the widened box is a little
  // stricter than a round body would be.
  if (std::fabs(local.x) >= piece.size.x * 0.5f + radius) return false;
  if (std::fabs(local.z) >= piece.size.z * 0.5f + radius) return false;
  // Two height ranges overlap when each starts below the end of the other. Both ends give way by
  // k_touch: feet at 2.0 on a top at 2.0 are clear, feet at 1.5 are inside.
  return feet.y < piece.top() - k_touch && feet.y + height > piece.bottom() + k_touch;
}

/// True when `feet` rests on the floor or on the flat top of a piece.
bool supported(const MapSpec& map, const Vec3& feet) {
  // The floor lies at height 0, so a point close to it needs no piece beneath.
  if (std::fabs(feet.y) < k_touch) return true;
  for (const MapPiece& piece : map.pieces) {
    // The surface of a ramp slopes, so the height of its top does not tell how high the ground is
    // under the feet.
    if (piece.kind == PieceKind::Ramp) continue;
    const Vec3 local = to_piece(piece, feet);
    // Here the box is not widened: the centre of the body has to be above the top, so touching an
    // edge with the radius is not enough to be held up.
    if (std::fabs(local.x) <= piece.size.x * 0.5f && std::fabs(local.z) <= piece.size.z * 0.5f &&
        std::fabs(piece.top() - feet.y) < k_touch) {
      return true;
    }
  }
  return false;
}

// Ignores height, so an enemy on a roof counts by how far away he is on the map.
float ground_distance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Pairs each spawn list with the name used in the file, so failures can say which list is meant.
// The pointers lead into the map, which has to outlive the result.
std::vector<std::pair<std::string, const std::vector<SpawnPoint>*>> point_lists(const MapSpec& map) {
  return {{"campaign_player", &map.campaign_player}, {"campaign_enemy", &map.campaign_enemy},
          {"sniper", &map.sniper},                   {"tdm_player", &map.tdm_player},
          {"tdm_enemy", &map.tdm_enemy}};
}

// ---- The checker itself, on hand-made pieces, so a pass on the shipped maps means something.

TEST(MapGeometryCheck, FindsBodiesInsideTurnedBoxesAndLetsThemStandOnTop) {
  MapPiece crate;
  crate.position = {0, 1, 0};
  crate.size = {4, 2, 1};  // long in x
  crate.yaw = 90;          // now long in z
  // With the yaw undone, 1.8 along z lies on the long side, whose limit is 2 + 0.4 = 2.4, so it is
  // inside. The same distance along x meets the short side with its limit of 0.5 + 0.4 = 0.9 and
  // is clear. Without the turn both answers would be reversed.
  EXPECT_TRUE(body_overlaps(crate, {0, 0, 1.8f}));
  EXPECT_FALSE(body_overlaps(crate, {1.8f, 0, 0}));
  EXPECT_FALSE(body_overlaps(crate, {0, 2, 0}));    // standing on it
  EXPECT_TRUE(body_overlaps(crate, {0, 1.5f, 0}));  // sunk into its top
  MapPiece roof;
  roof.position = {0, 4, 0};
  roof.size = {4, 1, 4};
  // The roof's underside is at 3.5. Feet at 2 put the head at 3.8, which is inside; feet at 0 put
  // it at 1.8, with room to spare.
  EXPECT_TRUE(body_overlaps(roof, {0, 2, 0}));   // head in the roof
  EXPECT_FALSE(body_overlaps(roof, {0, 0, 0}));  // room to stand under it
}

// ---- Shipped files ------------------------------------------------------------------------

TEST(ShippedWeapons, LoadAndMakeGameSense) {
  const auto loaded = WeaponCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const WeaponCatalog& catalog = *loaded;
  // Has to stop the test on failure, because weapons 1 to 6 are looked up and dereferenced below
  // without a further check.
  ASSERT_GE(catalog.count(), 6);

  struct Expect {
    WeaponKind kind;
    float clip;
  };
  // Ordered by weapon number, with weapon n at index n - 1. The clip is the size at the weapon's
  // initial level, before any upgrade.
  const Expect expected[] = {{WeaponKind::Pistol, 12}, {WeaponKind::Rifle, 30},      {WeaponKind::Sniper, 5},
                             {WeaponKind::Shotgun, 8}, {WeaponKind::MachineGun, 100}, {WeaponKind::Grenade, 1}};
  for (int n = 1; n <= 6; ++n) {
    const WeaponSpec& w = *catalog.find(n);
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.kind, expected[n - 1].kind);
    EXPECT_EQ(w.clip_size.value_at(w.clip_size.initial_level), expected[n - 1].clip);
  }
  EXPECT_EQ(catalog.find(1)->price, 0);

  const WeaponSpec& sniper = *catalog.find(3);
  const WeaponSpec& shotgun = *catalog.find(4);
  const WeaponSpec& machine_gun = *catalog.find(5);
  const WeaponSpec& grenade = *catalog.find(6);
  EXPECT_TRUE(sniper.scope);
  EXPECT_GT(shotgun.pellets, 1);
  EXPECT_TRUE(grenade.explodes());
  // For the grenade the stability bar is read as the number of spares, so it must be above zero.
  EXPECT_GT(grenade.stability.value_at(grenade.stability.initial_level), 0) << "a few spare grenades";
  for (const WeaponSpec& w : catalog.weapons()) {
    SCOPED_TRACE(w.name);
    if (w.number != 1) { EXPECT_GT(w.price, 0); }
    // A smaller field of view zooms in more, so each other weapon has to have a strictly larger
    // one than the sniper.
    if (w.number != sniper.number) { EXPECT_GT(w.zoom_fov, sniper.zoom_fov) << "the sniper zooms the most"; }
    EXPECT_LE(w.walk_speed_factor(), 1.0f);
    // More weight means a lower walking factor, so the heaviest weapon has the smallest. The
    // comparison allows equality because the machine gun is compared with itself too.
    EXPECT_GE(w.walk_speed_factor(), machine_gun.walk_speed_factor()) << "the machine gun is the heaviest";
    if (w.kind != WeaponKind::Grenade) { EXPECT_FALSE(w.explodes()); }
    for (const UpgradeBar* bar : {&w.clip_size, &w.damage, &w.stability}) {
      // An upgrade must never lead past the end of its table, and the fully upgraded value must
      // not be worse than the first one.
      EXPECT_GE(bar->table_levels(), bar->final_level);
      EXPECT_LE(bar->value_at(bar->initial_level), bar->value_at(bar->final_level));
    }
    if (w.kind != WeaponKind::Grenade) {
      EXPECT_GT(w.damage.final_level, w.damage.initial_level) << "every gun can be upgraded";
    }
  }
}

TEST(ShippedMaps, LoadAndDifferInLookAndSize) {
  const auto loaded = EnvironmentCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  ASSERT_GE(loaded->count(), 3);
  std::set<std::string> ids, skies;
  for (const MapSpec& map : loaded->maps()) {
    SCOPED_TRACE(map.id);
    ids.insert(map.id);
    const Color sky = map.lighting.sky_color;
    // Turns the colour into text so that the set can order it. Two skies that agree in all printed
    // digits count as the same.
    skies.insert(std::to_string(sky.r) + "," + std::to_string(sky.g) + "," + std::to_string(sky.b));
    for (float side : {map.size.x, map.size.y}) {
      EXPECT_GE(side, 80.0f);
      EXPECT_LE(side, 140.0f);
    }
    int ramps = 0, cover = 0;
    for (const MapPiece& piece : map.pieces) {
      // The comparison gives 0 or 1, so adding it counts the pieces of that kind.
      ramps += piece.kind == PieceKind::Ramp;
      cover += piece.kind == PieceKind::Cover;
    }
    EXPECT_GT(ramps, 0);
    EXPECT_GE(cover, 5);
    EXPECT_FALSE(map.barrels.empty());
    if (map.snipers_allowed) { EXPECT_GE(map.sniper.size(), EnvironmentCatalog::k_min_sniper); }

    // A wall must close each side of the playable area over its whole length.
    const float hx = map.size.x * 0.5f, hz = map.size.y * 0.5f;
    // One probe for each side, half a unit outside the edge and at a height of 1, where a wall has
    // to stand.
    const Vec3 side_probes[] = {{0, 1, hz + 0.5f}, {0, 1, -hz - 0.5f}, {hx + 0.5f, 1, 0}, {-hx - 0.5f, 1, 0}};
    for (const Vec3& probe : side_probes) {
      // The probes for the two z sides have x at 0, so they slide along x; the other two slide
      // along z.
      const bool along_x = std::fabs(probe.x) < 1;
      // Walks from one corner to the other in 41 samples, 2.5 units apart on a side of 100. The
      // limit of 1.001 takes up the rounding of the repeated additions, which could otherwise drop
      // the last corner.
      for (float t = -1; t <= 1.001f; t += 0.05f) {
        const Vec3 p = along_x ? Vec3(t * hx, probe.y, probe.z) : Vec3(probe.x, probe.y, t * hz);
        bool walled = false;
        for (const MapPiece& piece : map.pieces) {
          // Only pieces of the wall kind whose top is at 3 or higher count as closing a side.
          if (piece.kind != PieceKind::Wall || piece.top() < 3) continue;
          const Vec3 local = to_piece(piece, p);
          // The slack of 0.6 covers the half unit by which the probe lies outside. A wall 0.5
          // thick and centred on the edge reaches 0.25 + 0.6 = 0.85, which includes the probe.
          walled = walled || (std::fabs(local.x) <= piece.size.x * 0.5f + 0.6f &&
                              std::fabs(local.z) <= piece.size.z * 0.5f + 0.6f);
        }
        EXPECT_TRUE(walled) << "gap in the outer wall at " << p.x << ", " << p.z;
      }
    }
  }
  // A set drops duplicates, so equal sizes mean that no two maps share an id, and the next line
  // says the same of the skies.
  EXPECT_EQ(ids.size(), loaded->maps().size());
  EXPECT_EQ(skies.size(), loaded->maps().size()) << "every map has its own sky";
}

TEST(ShippedMaps, NoSpawnPointInsideGeometryAndEveryOneStandsOnSomething) {
  const auto loaded = EnvironmentCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  for (const MapSpec& map : loaded->maps()) {
    for (const auto& [list_name, points] : point_lists(map)) {
      for (size_t i = 0; i < points->size(); ++i) {
        const Vec3 feet = (*points)[i].position;
        SCOPED_TRACE(map.id + " " + list_name + "[" + std::to_string(i) + "]");
        EXPECT_GE(feet.y, 0.0f);
        EXPECT_TRUE(supported(map, feet)) << "floats at height " << feet.y;
        for (size_t k = 0; k < map.pieces.size(); ++k) {
          EXPECT_FALSE(body_overlaps(map.pieces[k], feet)) << "inside pieces[" << k << "]";
        }
        // The loader keeps barrels in a list apart from the pieces, so they need a loop of their
        // own.
        for (const MapPiece& barrel : map.barrels) EXPECT_FALSE(body_overlaps(barrel, feet)) << "inside a barrel";
      }
    }
    for (const SpawnPoint& sniper : map.sniper) {
      EXPECT_GE(sniper.position.y, EnvironmentCatalog::k_min_sniper_height) << map.id;
    }
    for (const MapPiece& barrel : map.barrels) {
      // The middle of the barrel's underside, which takes the place of the feet in the checks
      // below.
      const Vec3 base(barrel.position.x, barrel.bottom(), barrel.position.z);
      EXPECT_TRUE(supported(map, base)) << map.id;
      for (const MapPiece& piece : map.pieces) {
        // Uses the barrel's own half width and height in place of a person's. Barrels are not
        // among the pieces, so a barrel cannot collide with itself here or hold itself up.
        EXPECT_FALSE(body_overlaps(piece, base, barrel.size.x * 0.5f, barrel.size.y)) << map.id << " barrel";
      }
    }
  }
}

TEST(ShippedMaps, EnemyPointsCoverEveryDistanceBandFromEveryPlayerSpawn) {
  const auto loaded = EnvironmentCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Distances in metres that an enemy point may have from the player. Both ends belong to a band,
  // so a point at exactly 25 counts in the first and in the second.
  const std::pair<float, float> bands[] = {{10, 25}, {25, 40}, {40, 60}, {60, 80}};
  for (const MapSpec& map : loaded->maps()) {
    for (size_t i = 0; i < map.campaign_player.size(); ++i) {
      for (const auto& [near, far] : bands) {
        int found = 0;
        for (const SpawnPoint& enemy : map.campaign_enemy) {
          const float d = ground_distance(enemy.position, map.campaign_player[i].position);
          found += d >= near && d <= far;
        }
        EXPECT_GE(found, 2) << map.id << " player spawn " << i << ", band " << near << "-" << far << " m";
      }
    }
  }
}

// ---- Small files written by the tests -----------------------------------------------------

json bar(json values, json prices, int initial = 1, int final_level = -1) {
  if (final_level < 0) final_level = static_cast<int>(values.size());
  return {{"initial_level", initial}, {"final_level", final_level}, {"values", values}, {"prices", prices}};
}

json small_weapons() {
  json pistol = {{"number", 1}, {"name", "Pistol"}, {"kind", "pistol"}, {"price", 0}, {"weight", 5},
                 {"fire_rate", 4}, {"spread", 1.5}, {"recoil", 2}, {"reload_seconds", 1.4}, {"range", 50},
                 {"pellets", 1}, {"zoom_fov", 50}};
  pistol["clip_size"] = bar({12, 14, 16}, {0, 100, 200});
  pistol["damage"] = bar({18, 22, 26}, {0, 150, 300});
  // Three entries but a final level of 2: a table may be longer than the levels that can be
  // reached.
  pistol["stability"] = bar({60, 90, 120}, {0, 80, 160}, 1, 2);
  json shotgun = pistol;
  // The shotgun starts as a full copy of the pistol, and update() replaces only the fields named
  // here. The grenade below is made the same way, so a field added to the pistol reaches all
  // three.
  shotgun.update({{"number", 2}, {"name", "Shotgun"}, {"kind", "shotgun"}, {"price", 2500}, {"pellets", 8},
                  {"weight", 20}});
  json grenade = pistol;
  grenade.update({{"number", 3}, {"name", "Grenade"}, {"kind", "grenade"}, {"price", 800}, {"weight", 2}});
  grenade["explosion"] = {{"radius", 6}, {"fuse_seconds", 2.5}};
  // The smallest bar possible, with one level that is both the first and the last.
  grenade["clip_size"] = bar({1}, {0});
  // The _comment entry has to be let through, although a misspelt field inside a weapon is
  // refused.
  return {{"_comment", "a test catalogue"}, {"weapons", {pistol, shotgun, grenade}}};
}

json point(float x, float y, float z, float yaw = 0) { return {{"position", {x, y, z}}, {"yaw", yaw}}; }

// A map that only just satisfies the loader: each spawn list has the smallest length allowed, so
// taking away a single point is enough to break it.
json small_map(int number, const std::string& id) {
  // The sun direction has length 2 on purpose, so a test can see that it is normalised. The
  // ambient colour has eight digits to cover the alpha part.
  json lighting = {{"sun_direction", {0, -2, 0}}, {"sun_color", "#ff8000"}, {"sun_intensity", 1},
                   {"ambient_color", "#00000080"}, {"fog_color", "#ffffff"}, {"fog_start", 10},
                   {"fog_end", 90}, {"sky_color", "#8090a0"}};
  json pieces = json::array({
      {{"kind", "box"}, {"position", {0, 1, 0}}, {"size", {4, 2, 4}}, {"material", "stone"}},
      {{"kind", "ramp"}, {"position", {6, 1, 0}}, {"size", {2, 2, 8}}, {"yaw", -90}, {"material", "stone"},
       {"color", "#102030"}},
      {{"kind", "barrel_point"}, {"position", {10, 0.55, 10}}, {"size", {0.7, 1.1, 0.7}}, {"material", "red"}},
  });
  // Sixteen points on a circle of radius 20. The step of 0.3927 is an eighth of pi, so sixteen of
  // them go round once, and all stay inside the area, which reaches 30 from the centre.
  json enemies = json::array();
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 0.3927f;
    enemies.push_back(point(20 * std::sin(a), 0, 20 * std::cos(a)));
  }
  // The sniper posts are at height 2, on top of the box above, whose centre is at 1 and whose
  // height is 2.
  json spawns = {
      {"campaign_player", {point(-25, 0, -25), point(-23, 0, -25), point(-25, 0, -23), point(-23, 0, -23)}},
      {"campaign_enemy", enemies},
      {"sniper", {point(0, 2, 0), point(1, 2, 1), point(-1, 2, -1)}},
      {"tdm_player", {point(-6, 0, -28), point(-2, 0, -28), point(2, 0, -28), point(6, 0, -28)}},
      {"tdm_enemy", {point(-6, 0, 28, 180), point(-2, 0, 28, 180), point(2, 0, 28, 180), point(6, 0, 28, 180)}},
  };
  return {{"number", number},
          {"id", id},
          {"name", "Test Yard"},
          {"size", {60, 60}},
          {"floor_material", "sand"},
          {"snipers_allowed", true},
          {"materials", {{"sand", "#ff8000"}, {"stone", "#808080"}, {"red", "#ff0000"}}},
          {"lighting", lighting},
          {"pieces", pieces},
          {"prop_grids", json::array({{{"prop", "sandbag"}, {"position", {8, 0, -8}}, {"counts", {4, 2, 1}},
                                       {"spacing", {0.9, 0.3, 0.6}}, {"size", {0.8, 0.3, 0.5}},
                                       {"material", "stone"}}})},
          {"spawns", spawns}};
}

json small_environments() { return {{"maps", {small_map(1, "test_yard")}}}; }

/// A temporary "data" folder (so errors read "data/x.json: ...") and a quiet engine whose log
/// the loaders write to.
using CatalogFiles = test::DataFolderTest;

// Weapon numbers start at 1, so with three weapons both 0 and 4 must find nothing.
TEST_F(CatalogFiles, SmallWeaponFileLoadsWithLevelsIndexedByLevel) {
  write("weapons.json", small_weapons().dump());
  const auto loaded = WeaponCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  ASSERT_EQ(loaded->count(), 3);
  EXPECT_EQ(loaded->find(0), nullptr);
  EXPECT_EQ(loaded->find(4), nullptr);
  const WeaponSpec& pistol = *loaded->find(1);
  EXPECT_EQ(pistol.name, "Pistol");
  // The pistol's weight of 5 takes 5 percent off the walking speed.
  EXPECT_FLOAT_EQ(pistol.walk_speed_factor(), 0.95f);
  EXPECT_FALSE(pistol.automatic);  // optional, off when absent
  // The table counts three levels although index 0 exists too: the entries are stored so that the
  // level itself is the index.
  EXPECT_EQ(pistol.clip_size.table_levels(), 3);
  EXPECT_EQ(pistol.clip_size.values[1], 12.0f);  // first file entry is level 1
  EXPECT_EQ(pistol.clip_size.values[3], 16.0f);
  EXPECT_EQ(pistol.damage.prices[2], 150);
  EXPECT_EQ(pistol.stability.final_level, 2);
  EXPECT_EQ(loaded->find(2)->kind, WeaponKind::Shotgun);
  EXPECT_EQ(loaded->find(2)->pellets, 8);
  EXPECT_FLOAT_EQ(loaded->find(3)->explosion_radius, 6.0f);
  EXPECT_FLOAT_EQ(loaded->find(3)->fuse_seconds, 2.5f);
  EXPECT_EQ(loaded->find(3)->clip_size.value_at(1), 1.0f);
}

// Levels below the first read as level 1 and levels above the last as level 3, so level 0 gives 12
// and level 1000 gives 16. Callers may therefore pass a stored level without checking its range.
TEST_F(CatalogFiles, ValueAtAndPriceAtClampToTheTable) {
  write("weapons.json", small_weapons().dump());
  const auto loaded = WeaponCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const UpgradeBar& clip = loaded->find(1)->clip_size;  // levels 1..3: 12, 14, 16
  const struct {
    int level;
    float value;
    int price;
  } cases[] = {{-5, 12, 0}, {0, 12, 0}, {1, 12, 0}, {2, 14, 100}, {3, 16, 200}, {4, 16, 200}, {1000, 16, 200}};
  for (const auto& c : cases) {
    EXPECT_EQ(clip.value_at(c.level), c.value) << "level " << c.level;
    EXPECT_EQ(clip.price_at(c.level), c.price) << "level " << c.level;
  }
  // A bar without a table answers 0 for both value and price, whatever the level.
  const UpgradeBar empty;
  EXPECT_EQ(empty.value_at(1), 0.0f);
  EXPECT_EQ(empty.price_at(3), 0);
}

TEST_F(CatalogFiles, SmallMapFileLoadsWithBarrelsApartAndColoursRead) {
  json file = small_environments();
  file["maps"].push_back(small_map(2, "quiet_yard"));
  file["maps"][1]["snipers_allowed"] = false;
  file["maps"][1]["spawns"]["sniper"] = json::array();  // no sniper posts needed without snipers
  write("environments.json", file.dump());
  const auto loaded = EnvironmentCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  ASSERT_EQ(loaded->count(), 2);
  const MapSpec& map = *loaded->find("test_yard");
  // Looking up by number and by id must give the very same object, so the pointers are compared
  // and not the contents.
  EXPECT_EQ(loaded->find(2), loaded->find("quiet_yard"));
  EXPECT_EQ(loaded->find(3), nullptr);
  EXPECT_EQ(loaded->find("nowhere"), nullptr);
  // The file lists three pieces. The barrel point is moved to the list of barrels, which leaves
  // two.
  ASSERT_EQ(map.pieces.size(), 2u);
  ASSERT_EQ(map.barrels.size(), 1u);
  EXPECT_EQ(map.barrels[0].kind, PieceKind::BarrelPoint);
  EXPECT_EQ(map.barrels[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(map.pieces[0].color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));  // from its material
  // The piece names a material and also a colour of its own, and its own wins: #102030 is 16, 32
  // and 48 out of 255.
  EXPECT_EQ(map.pieces[1].color, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));     // its own colour
  EXPECT_FLOAT_EQ(map.pieces[1].yaw, -90.0f);
  EXPECT_EQ(map.floor_color, (Color{1, 128 / 255.0f, 0, 1}));
  // The last two of eight hex digits are the alpha, here 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(map.lighting.ambient_color.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(map.lighting.sun_direction.y, -1.0f);  // normalised
  EXPECT_EQ(map.campaign_enemy.size(), 16u);
  EXPECT_FLOAT_EQ(map.tdm_enemy[0].yaw, 180.0f);
  EXPECT_TRUE(loaded->find(2)->sniper.empty());

  ASSERT_EQ(map.prop_grids.size(), 1u);
  const PropGrid& grid = map.prop_grids[0];
  EXPECT_EQ(grid.prop, PropKind::Sandbag);
  EXPECT_EQ(grid.counts, glm::ivec3(4, 2, 1));
  // The product of the three counts: 4 x 2 x 1.
  EXPECT_EQ(grid.copies(), 8);
  EXPECT_TRUE(grid.centered);  // as a grid spawner's default
  EXPECT_EQ(grid.color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
  // A plain colour is a material without texture; without a horizon colour the sky is flat.
  EXPECT_EQ(map.material("stone").texture, "");
  EXPECT_FLOAT_EQ(map.material("stone").tile, 0.0f);
  EXPECT_FALSE(map.lighting.sky_gradient);
  EXPECT_TRUE(map.lighting.shadows);
}

// Covers the long form of a material, an object in place of a bare colour string, and the optional
// lighting fields. The pieces made of stone must still get their colour from the long form.
TEST_F(CatalogFiles, MaterialsCarryTheirTextureTileAndGlowAndTheSkyItsHorizonSunAndStars) {
  json file = small_environments();
  json& m = file["maps"][0];
  m["materials"]["stone"] = {{"color", "#808080"}, {"texture", "brick"}, {"tile", 2}};
  m["materials"]["lamp"] = {{"color", "#ffcc80"}, {"emissive", "#ff8000"}};
  m["pieces"].push_back({{"kind", "lamp"}, {"position", {10, 3, -10}}, {"size", {0.3, 6, 0.3}}, {"material", "lamp"}});
  m["pieces"].push_back({{"kind", "building"}, {"position", {-10, 2, 10}}, {"size", {8, 4, 6}}, {"material", "stone"}});
  m["lighting"].update({{"sky_horizon_color", "#c0d0e0"}, {"sun_disc_size", 1.5}, {"sun_disc_color", "#ffffff"},
                        {"stars", 0.5}, {"shadows", false}, {"lit_windows", 0.3}, {"window_light", "#ffc080"},
                        {"lamp_range", 12}, {"lamp_intensity", 2}});
  write("environments.json", file.dump());
  const auto loaded = EnvironmentCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const MapSpec& map = *loaded->find(1);
  EXPECT_EQ(map.material("stone").texture, "brick");
  EXPECT_FLOAT_EQ(map.material("stone").tile, 2.0f);
  EXPECT_EQ(map.material("lamp").emissive, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(map.material("nothing").texture, "");  // a name the map lacks reads as plain white
  EXPECT_EQ(map.pieces[0].color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
  // The lamp is the fourth piece in the file but has index 2 here, because the barrel point before
  // it went to the barrels. The building follows at 3.
  EXPECT_EQ(map.pieces[2].kind, PieceKind::Lamp);
  EXPECT_EQ(map.pieces[3].kind, PieceKind::Building);
  const MapLighting& l = map.lighting;
  // There is no field for this in the file: giving a horizon colour is what turns the gradient on.
  EXPECT_TRUE(l.sky_gradient);
  EXPECT_FLOAT_EQ(l.sun_disc_size, 1.5f);
  EXPECT_FLOAT_EQ(l.stars, 0.5f);
  EXPECT_FALSE(l.shadows);
  EXPECT_FLOAT_EQ(l.lit_windows, 0.3f);
  EXPECT_FLOAT_EQ(l.lamp_range, 12.0f);
  EXPECT_FLOAT_EQ(l.lamp_intensity, 2.0f);
}

// One way to damage a valid document. The change gets the parsed JSON and edits it in place, and
// what describes the damage in a failure.
struct BrokenCase {
  const char* what;
  std::function<void(json&)> change;
  const char* error;  // expected after "data/<file>: "
};

// Runs each case from the same valid document, so a failure can only come from the one change.
// Writing and loading are passed in, which lets weapons, maps and soldiers share the loop; label
// is the file name that the error must begin with.
void expect_each_fails(const std::function<void(const std::string&)>& write, const json& base,
                       const std::vector<BrokenCase>& cases, const std::function<std::string()>& load,
                       const std::string& label) {
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case; editing base itself would carry the damage of one case over into
    // the next.
    json broken = base;
    c.change(broken);
    write(broken.dump());
    const std::string error = load();
    const std::string expected = label + ": " + c.error;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The rest of the message is free to change without breaking the cases.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << "error: " << error << "\nwanted it to start: " << expected;
  }
}

TEST_F(CatalogFiles, EachBrokenWeaponFileGivesAnErrorNamingTheField) {
  // Each case expects the field's full path, with list positions counted from 0 while weapon
  // numbers count from 1. So renumbering the second weapon to 3 is reported for weapons[1] as
  // having to be 2. The flat table shows that equal neighbours are refused as well as falling
  // ones.
  const std::vector<BrokenCase> cases = {
      {"missing field", [](json& j) { j["weapons"][0].erase("fire_rate"); }, "weapons[0].fire_rate: is missing"},
      {"wrong type", [](json& j) { j["weapons"][1]["weight"] = "heavy"; }, "weapons[1].weight: must be a number"},
      {"weight out of range", [](json& j) { j["weapons"][1]["weight"] = 150; },
       "weapons[1].weight: must be between 0 and 100"},
      {"no fire rate", [](json& j) { j["weapons"][0]["fire_rate"] = 0; }, "weapons[0].fire_rate: must be more than 0"},
      {"falling table", [](json& j) { j["weapons"][1]["damage"]["values"] = {20, 18, 25}; },
       "weapons[1].damage.values: must rise with level"},
      {"flat table", [](json& j) { j["weapons"][0]["stability"]["values"] = {60, 60, 90}; },
       "weapons[0].stability.values: must rise with level"},
      {"gap in numbers", [](json& j) { j["weapons"][1]["number"] = 3; }, "weapons[1].number: must be 2"},
      {"table shorter than final level", [](json& j) { j["weapons"][0]["clip_size"]["final_level"] = 4; },
       "weapons[0].clip_size.values: needs one entry per level"},
      {"final below initial",
       [](json& j) {
         // Both levels are changed because a final level of 2 alone would still be valid with the
         // initial level of 1.
         j["weapons"][0]["clip_size"]["initial_level"] = 3;
         j["weapons"][0]["clip_size"]["final_level"] = 2;
       },
       "weapons[0].clip_size.final_level: must not be below initial_level"},
      {"level zero", [](json& j) { j["weapons"][0]["damage"]["initial_level"] = 0; },
       "weapons[0].damage.initial_level: must be between 1"},
      {"prices shorter than values", [](json& j) { j["weapons"][0]["damage"]["prices"] = {0, 150}; },
       "weapons[0].damage.prices: needs one price per level"},
      {"negative upgrade price", [](json& j) { j["weapons"][0]["stability"]["prices"][2] = -1; },
       "weapons[0].stability.prices[2]: must be between 0"},
      {"negative price", [](json& j) { j["weapons"][1]["price"] = -5; }, "weapons[1].price: must be between 0"},
      {"first weapon not free", [](json& j) { j["weapons"][0]["price"] = 10; }, "weapons[0].price: must be 0"},
      {"unknown kind", [](json& j) { j["weapons"][0]["kind"] = "laser"; }, "weapons[0].kind: must be one of"},
      {"single-pellet shotgun", [](json& j) { j["weapons"][1]["pellets"] = 1; },
       "weapons[1].pellets: must be more than 1 for a shotgun"},
      {"grenade that does not explode", [](json& j) { j["weapons"][2].erase("explosion"); },
       "weapons[2].explosion: is missing"},
      {"fractional clip", [](json& j) { j["weapons"][0]["clip_size"]["values"][0] = 12.5; },
       "weapons[0].clip_size.values[0]: must be a whole number"},
      {"misspelt field", [](json& j) { j["weapons"][0]["fire_rat"] = 3; }, "weapons[0].fire_rat: unknown field"},
      {"flag as text", [](json& j) { j["weapons"][0]["scope"] = "yes"; }, "weapons[0].scope: must be true or false"},
      {"table as text", [](json& j) { j["weapons"][2]["damage"]["values"] = "lots"; },
       "weapons[2].damage.values: must be an array"},
      {"no weapons", [](json& j) { j["weapons"] = json::array(); }, "weapons: needs at least 1 entry"},
      {"weapons not a list", [](json& j) { j["weapons"] = {{"a", 1}}; }, "weapons: must be an array"},
      {"top level a list", [](json& j) { j = json::array({1, 2}); }, "(top level): must be an object"},
  };
  const auto write_file = [&](const std::string& text) { write("weapons.json", text); };
  // Only the error text is kept; it is copied out of the result before that temporary goes away.
  const auto load = [&] { return WeaponCatalog::load(dir()).error; };
  expect_each_fails(write_file, small_weapons(), cases, load, "data/weapons.json");
}

TEST_F(CatalogFiles, EachBrokenMapFileGivesAnErrorNamingTheField) {
  // The return type has to be written out as a reference. With a deduced type the lambda would
  // return a copy, the edits would be lost and the file would stay valid.
  const auto spawns = [](json& j) -> json& { return j["maps"][0]["spawns"]; };
  const auto grid = [](json& j) -> json& { return j["maps"][0]["prop_grids"][0]; };
  // The numbers go with small_map: the area reaches 30 from the centre, so x = 31 lies outside,
  // and the fog starts at 10, so an end of 5 is too near. For the grid, 12 x 12 x 1 makes 144
  // copies against a limit of 64, and a width of 1.2 exceeds the spacing of 0.9.
  const std::vector<BrokenCase> cases = {
      {"too few enemy points", [&](json& j) { spawns(j)["campaign_enemy"].erase(0); },
       "maps[0].spawns.campaign_enemy: needs at least 16 entries, has 15"},
      {"too few player points", [&](json& j) { spawns(j)["campaign_player"].erase(0); },
       "maps[0].spawns.campaign_player: needs at least 4 entries"},
      {"too few sniper posts", [&](json& j) { spawns(j)["sniper"].erase(0); },
       "maps[0].spawns.sniper: needs at least 3 entries"},
      {"too few team points", [&](json& j) { spawns(j)["tdm_enemy"].erase(0); },
       "maps[0].spawns.tdm_enemy: needs at least 4 entries"},
      {"missing point list", [&](json& j) { spawns(j).erase("tdm_player"); }, "maps[0].spawns.tdm_player: is missing"},
      {"point without yaw", [&](json& j) { spawns(j)["tdm_player"][2].erase("yaw"); },
       "maps[0].spawns.tdm_player[2].yaw: is missing"},
      {"point outside the area", [&](json& j) { spawns(j)["campaign_player"][0]["position"] = {31, 0, 0}; },
       "maps[0].spawns.campaign_player[0].position: lies outside"},
      {"point below the floor", [&](json& j) { spawns(j)["campaign_enemy"][3]["position"][1] = -0.5; },
       "maps[0].spawns.campaign_enemy[3].position: lies below the floor"},
      {"sniper post on the ground", [&](json& j) { spawns(j)["sniper"][1]["position"][1] = 0.5; },
       "maps[0].spawns.sniper[1].position: must be elevated"},
      {"missing lighting field", [](json& j) { j["maps"][0]["lighting"].erase("fog_end"); },
       "maps[0].lighting.fog_end: is missing"},
      {"fog ending before it starts", [](json& j) { j["maps"][0]["lighting"]["fog_end"] = 5; },
       "maps[0].lighting.fog_end: must be beyond fog_start"},
      {"sun shining upwards", [](json& j) { j["maps"][0]["lighting"]["sun_direction"] = {0, 1, 0}; },
       "maps[0].lighting.sun_direction: must point downwards"},
      {"short colour", [](json& j) { j["maps"][0]["lighting"]["sky_color"] = "#12345"; },
       "maps[0].lighting.sky_color: must be a colour string"},
      {"colour with a bad digit", [](json& j) { j["maps"][0]["materials"]["sand"] = "#12345g"; },
       "maps[0].materials.sand: has a character that is not a hex digit"},
      {"unknown material", [](json& j) { j["maps"][0]["pieces"][1]["material"] = "lava"; },
       "maps[0].pieces[1].material: names material \"lava\""},
      {"unknown floor material", [](json& j) { j["maps"][0]["floor_material"] = "lava"; },
       "maps[0].floor_material: names material"},
      {"unknown piece kind", [](json& j) { j["maps"][0]["pieces"][0]["kind"] = "tower"; },
       "maps[0].pieces[0].kind: must be one of"},
      {"flat piece", [](json& j) { j["maps"][0]["pieces"][0]["size"] = {4, 0, 4}; },
       "maps[0].pieces[0].size: every side must be above 0"},
      {"position with two numbers", [](json& j) { j["maps"][0]["pieces"][0]["position"] = {1, 2}; },
       "maps[0].pieces[0].position: must be [x, y, z]"},
      {"position with text", [](json& j) { j["maps"][0]["pieces"][2]["position"][1] = "up"; },
       "maps[0].pieces[2].position[1]: must be a number"},
      {"flag as number", [](json& j) { j["maps"][0]["snipers_allowed"] = 1; },
       "maps[0].snipers_allowed: must be true or false"},
      {"gap in numbers", [](json& j) { j["maps"][0]["number"] = 2; }, "maps[0].number: must be 1"},
      {"same id twice", [](json& j) { j["maps"].push_back(small_map(2, "test_yard")); },
       "maps[1].id: \"test_yard\" is used by an earlier map"},
      {"misspelt point list", [&](json& j) { spawns(j)["tdm_enemies"] = json::array(); },
       "maps[0].spawns.tdm_enemies: unknown field"},
      {"unknown prop", [&](json& j) { grid(j)["prop"] = "tank"; }, "maps[0].prop_grids[0].prop: must be one of"},
      {"grid with no copies along an axis", [&](json& j) { grid(j)["counts"][1] = 0; },
       "maps[0].prop_grids[0].counts[1]: must be"},
      {"grid with four counts", [&](json& j) { grid(j)["counts"] = {4, 2, 1, 1}; },
       "maps[0].prop_grids[0].counts: must be three whole numbers"},
      {"grid of too many copies", [&](json& j) { grid(j)["counts"] = {12, 12, 1}; },
       "maps[0].prop_grids[0].counts: makes more than 64 copies"},
      {"copies running into each other", [&](json& j) { grid(j)["size"][0] = 1.2; },
       "maps[0].prop_grids[0].size: is wider than the spacing"},
      {"grid outside the area", [&](json& j) { grid(j)["position"] = {0, 0, 40}; },
       "maps[0].prop_grids[0].position: lies outside"},
      {"grid with an unknown material", [&](json& j) { grid(j)["material"] = "lava"; },
       "maps[0].prop_grids[0].material: names material"},
      {"material without a colour", [](json& j) { j["maps"][0]["materials"]["stone"] = {{"texture", "brick"}}; },
       "maps[0].materials.stone.color: is missing"},
      {"material with an empty texture", [](json& j) { j["maps"][0]["materials"]["stone"] = {{"color", "#808080"}, {"texture", ""}}; },
       "maps[0].materials.stone.texture: must not be empty"},
      {"negative tile", [](json& j) { j["maps"][0]["materials"]["stone"] = {{"color", "#808080"}, {"tile", -1}}; },
       "maps[0].materials.stone.tile: must be between 0"},
      {"misspelt material field", [](json& j) { j["maps"][0]["materials"]["stone"] = {{"color", "#808080"}, {"glow", "#ffffff"}}; },
       "maps[0].materials.stone.glow: unknown field"},
      {"share of lit windows above one", [](json& j) { j["maps"][0]["lighting"]["lit_windows"] = 1.5; },
       "maps[0].lighting.lit_windows: must be between 0 and 1"},
      {"lamps reaching nowhere", [](json& j) { j["maps"][0]["lighting"]["lamp_range"] = 0; },
       "maps[0].lighting.lamp_range: must be more than 0"},
      {"shadows as text", [](json& j) { j["maps"][0]["lighting"]["shadows"] = "yes"; },
       "maps[0].lighting.shadows: must be true or false"},
  };
  const auto write_file = [&](const std::string& text) { write("environments.json", text); };
  const auto load = [&] { return EnvironmentCatalog::load(dir()).error; };
  expect_each_fails(write_file, small_environments(), cases, load, "data/environments.json");
}

// A search delay of 0 means that a soldier does not search, so plain riflemen have 0 and those of
// the campaign a positive value. The first shot delay must be equal for both, since the campaign
// kind builds on the plain one.
TEST(ShippedSoldiers, LoadAndOnlyTheCampaignRiflemenSearch) {
  const auto loaded = SoldierCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded->assault().sight.search_after_seconds, 0.0f);
  EXPECT_GT(loaded->campaign_assault().sight.search_after_seconds, 0.0f);
  EXPECT_EQ(loaded->campaign_assault().sight.first_shot_delay, loaded->assault().sight.first_shot_delay);
  EXPECT_GT(loaded->sniper().sight.attack_range, loaded->assault().sight.attack_range) << "a sniper's rifle reaches";
}

TEST_F(CatalogFiles, EachBrokenSoldierFileGivesAnErrorNamingTheField) {
  json shipped;
  // The shipped file is the starting point here, not a small document. If it is missing or
  // garbled, the parser throws and the test fails at this line.
  std::ifstream(k_shipped / SoldierCatalog::k_file_name) >> shipped;
  // Some cases depend on the shipped numbers: 90 has to be more than the assault sight range, 0.9
  // more than the companion's chance at near, and 10 no more than the sniper's near distance. When
  // the soldier data is rebalanced, these may need new values.
  const std::vector<BrokenCase> cases = {
      {"missing kind", [](json& j) { j.erase("sniper"); }, "sniper: is missing"},
      {"misspelt field", [](json& j) { j["assault"]["first_shot_dealy"] = 1; },
       "assault.first_shot_dealy: unknown field"},
      {"chance above one", [](json& j) { j["assault"]["accuracy"]["at_near"] = 1.5; },
       "assault.accuracy.at_near: must be between 0 and 1"},
      {"better far than near", [](json& j) { j["companion"]["accuracy"]["at_far"] = 0.9; },
       "companion.accuracy.at_far: must not be more than at_near"},
      {"band the wrong way round", [](json& j) { j["sniper"]["accuracy"]["far_m"] = 10; },
       "sniper.accuracy.far_m: must be more than near_m"},
      {"shoots past its sight", [](json& j) { j["assault"]["attack_m"] = 90; },
       "assault.attack_m: must not be more than sight_m"},
      {"pause the wrong way round", [](json& j) { j["assault"]["rifle"]["pause_seconds"] = {2, 1}; },
       "assault.rifle.pause_seconds: must be [shortest, longest]"},
      {"no burst", [](json& j) { j["sniper"]["rifle"]["burst"] = 0; }, "sniper.rifle.burst: must be between 1"},
      {"search never starts", [](json& j) { j["campaign_search"]["after_seconds"] = 0; },
       "campaign_search.after_seconds: must be more than 0"},
  };
  const auto write_file = [&](const std::string& text) { write(SoldierCatalog::k_file_name, text); };
  const auto load = [&] { return SoldierCatalog::load(dir()).error; };
  expect_each_fails(write_file, shipped, cases, load, "data/soldiers.json");
}

TEST_F(CatalogFiles, UnreadableFilesAreReportedAndLogged) {
  // Nothing has been written to the folder yet, so this is the case of a file that does not exist.
  // The same text has to reach the engine's log.
  const auto weapons = WeaponCatalog::load(dir());
  EXPECT_FALSE(weapons.ok());
  EXPECT_EQ(weapons.error.rfind("data/weapons.json: cannot be read", 0), 0u) << weapons.error;
  EXPECT_TRUE(engine().log().contains(LogLevel::Error, weapons.error));

  // The doubled comma makes the text invalid, and the error has to pass on the position the parser
  // reports.
  write("weapons.json", "{ \"weapons\": [ {\"number\": 1,, } ] }");
  const auto garbled = WeaponCatalog::load(dir());
  EXPECT_EQ(garbled.error.rfind("data/weapons.json: not valid JSON: ", 0), 0u) << garbled.error;
  EXPECT_NE(garbled.error.find("line 1"), std::string::npos) << "says where: " << garbled.error;

  // An empty file can be read but holds no JSON value, so it counts as invalid JSON and not as
  // unreadable.
  write("environments.json", "");
  const auto empty = EnvironmentCatalog::load(dir());
  EXPECT_FALSE(empty.ok());
  EXPECT_EQ(empty.error.rfind("data/environments.json: not valid JSON", 0), 0u) << empty.error;
  EXPECT_TRUE(engine().log().contains(LogLevel::Error, empty.error));

  // Puts a raw control byte inside the list. The hex escape ends at the bracket, which is not a
  // hex digit, so exactly one byte is written.
  write("environments.json", std::string("{\"maps\": [\x01]}"));
  EXPECT_FALSE(EnvironmentCatalog::load(dir()).ok());
}

}  // namespace
}  // namespace ih
