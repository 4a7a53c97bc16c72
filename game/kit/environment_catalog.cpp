/*
 * Reads the map file into numbered MapSpec records and refuses it at the first bad value.
 * load_file() runs read_map() on each entry; that reads size and materials first, because the
 * readers of pieces, grids and spawn points check names and positions against them. A reader
 * reports trouble through Field's fail functions and relies on them not returning; JsonFile::read
 * hands the message back as text, and the half-filled catalogue is dropped. The lookups at the end
 * search the finished list.
 */
#include "game/kit/environment_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

namespace ih {

namespace {

using Field = JsonFile::Field;
using Materials = std::map<std::string, MapMaterial, std::less<>>;

constexpr float k_max_extent = 1000.0f;

// Read in both directions: read_kind() turns text into a kind and piece_kind_name() a kind into
// text. A new PieceKind needs a row here and a larger array size, or files cannot name it and its
// name comes out as "?".
constexpr std::array<std::pair<PieceKind, std::string_view>, 12> k_kinds{{
    {PieceKind::Box, "box"},
    {PieceKind::Ramp, "ramp"},
    {PieceKind::Wall, "wall"},
    {PieceKind::Cover, "cover"},
    {PieceKind::Prop, "prop"},
    {PieceKind::BarrelPoint, "barrel_point"},
    {PieceKind::Building, "building"},
    {PieceKind::Fence, "fence"},
    {PieceKind::Lamp, "lamp"},
    {PieceKind::Palm, "palm"},
    {PieceKind::Pine, "pine"},
    {PieceKind::Barrel, "barrel"},
}};

PieceKind read_kind(const Field& field) {
  const std::string name = field.as_string();
  for (const auto& [kind, text] : k_kinds) {
    if (text == name) return kind;
  }
  std::string names;
  for (const auto& [kind, text] : k_kinds) names += (names.empty() ? "" : ", ") + std::string(text);
  field.fail("must be one of " + names);
}

float read_yaw(const Field& field) { return field.as_float(-360, 360); }

Vec3 read_position(const Field& field) {
  const Vec3 p = field.as_vec3();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(p[i]) > k_max_extent) field.fail("is farther than 1000 m from the centre");
  }
  return p;
}

// Gives the colour only; the caller keeps the name for itself. The materials must have been read
// before, since an unlisted name is an error.
Color read_material(const Field& field, const Materials& materials) {
  const std::string name = field.as_string();
  auto it = materials.find(name);
  if (it == materials.end()) field.fail("names material \"" + name + "\", which the map's materials do not list");
  return it->second.color;
}

/// A material is a colour ("#c4a06a") or an object with the colour and its texture, tile and
/// glow.
MapMaterial read_map_material(const Field& field) {
  MapMaterial m;
  // The short form sets the colour alone, leaving no texture, tile 0 and a black glow from
  // MapMaterial's defaults.
  if (field.json().is_string()) {
    m.color = field.as_color();
    return m;
  }
  field.allow_only({"color", "texture", "tile", "emissive"});
  m.color = field.at("color").as_color();
  if (auto texture = field.find("texture")) m.texture = texture->as_string();
  if (auto tile = field.find("tile")) m.tile = tile->as_float(0, 100);
  if (auto emissive = field.find("emissive")) m.emissive = emissive->as_color();
  return m;
}

MapLighting read_lighting(const Field& field) {
  field.allow_only({"sun_direction", "sun_color", "sun_intensity", "ambient_color", "fog_color", "fog_start",
                    "fog_end", "sky_color", "sky_horizon_color", "sun_disc_size", "sun_disc_color", "stars",
                    "shadows", "lit_windows", "window_light", "lamp_range", "lamp_intensity"});
  MapLighting l;
  const Field sun = field.at("sun_direction");
  const Vec3 dir = sun.as_vec3();
  // Tested before normalising, which would divide by a length near zero.
  if (glm::length(dir) < 1e-4f) sun.fail("must not be zero");
  l.sun_direction = glm::normalize(dir);
  // A level sun is refused too: y must be strictly below zero, so (1, 0, 0) fails and (1, -1, 0)
  // becomes about (0.71, -0.71, 0).
  if (l.sun_direction.y >= 0) sun.fail("must point downwards (negative y)");
  l.sun_color = field.at("sun_color").as_color();
  l.sun_intensity = field.at("sun_intensity").as_float_above(0, 10);
  l.ambient_color = field.at("ambient_color").as_color();
  l.fog_color = field.at("fog_color").as_color();
  l.fog_start = field.at("fog_start").as_float(0, 10'000);
  const Field fog_end = field.at("fog_end");
  l.fog_end = fog_end.as_float(0, 10'000);
  if (l.fog_end <= l.fog_start) fog_end.fail("must be beyond fog_start");
  l.sky_color = field.at("sky_color").as_color();
  // Giving a horizon colour is what turns the gradient on; without it sky_gradient stays false.
  // The optional fields that follow leave MapLighting's defaults when absent.
  if (auto horizon = field.find("sky_horizon_color")) {
    l.sky_gradient = true;
    l.sky_horizon_color = horizon->as_color();
  }
  if (auto disc = field.find("sun_disc_size")) l.sun_disc_size = disc->as_float(0, 20);
  if (auto disc = field.find("sun_disc_color")) l.sun_disc_color = disc->as_color();
  if (auto stars = field.find("stars")) l.stars = stars->as_float(0, 1);
  if (auto shadows = field.find("shadows")) l.shadows = shadows->as_bool();
  if (auto lit = field.find("lit_windows")) l.lit_windows = lit->as_float(0, 1);
  if (auto light = field.find("window_light")) l.window_light = light->as_color();
  if (auto range = field.find("lamp_range")) l.lamp_range = range->as_float_above(0, 100);
  if (auto intensity = field.find("lamp_intensity")) l.lamp_intensity = intensity->as_float(0, 10);
  return l;
}

MapPiece read_piece(const Field& field, const Materials& materials) {
  field.allow_only({"kind", "position", "size", "yaw", "material", "color"});
  MapPiece p;
  p.kind = read_kind(field.at("kind"));
  p.position = read_position(field.at("position"));
  const Field size = field.at("size");
  p.size = size.as_vec3();
  for (int i = 0; i < 3; ++i) {
    // Written as a negated test so that a NaN, for which the comparison is false, is refused along
    // with zero and negatives.
    if (!(p.size[i] > 0) || p.size[i] > k_max_extent) size.fail("every side must be above 0 and at most 1000 m");
  }
  if (auto yaw = field.find("yaw")) p.yaw = read_yaw(*yaw);
  p.material = field.at("material").as_string();
  // The material must exist even when the piece has a colour of its own: its colour goes in first
  // and "color" then replaces it, while the material name stays.
  p.color = read_material(field.at("material"), materials);
  if (auto color = field.find("color")) p.color = color->as_color();
  return p;
}

constexpr int k_max_grid_count = 12;   // copies along one axis
constexpr int k_max_grid_copies = 64;  // copies in one grid

PropGrid read_prop_grid(const Field& field, const Materials& materials, const MapSpec& map) {
  field.allow_only({"prop", "position", "counts", "spacing", "centered", "size", "material", "color"});
  PropGrid g;
  const Field prop = field.at("prop");
  const std::string kind = prop.as_string();
  if (kind == "crate") {
    g.prop = PropKind::Crate;
  } else if (kind == "sandbag") {
    g.prop = PropKind::Sandbag;
  } else {
    prop.fail("must be one of crate, sandbag");
  }
  const Field position = field.at("position");
  g.position = read_position(position);
  if (!map.inside_area(g.position)) position.fail("lies outside the map's playable area");
  if (g.position.y < 0) position.fail("lies below the floor (y = 0)");
  const Field counts = field.at("counts");
  if (counts.array_size(3) != 3) counts.fail("must be three whole numbers (x, y, z)");
  for (int a = 0; a < 3; ++a) g.counts[a] = counts.at(static_cast<size_t>(a)).as_int(1, k_max_grid_count);
  // Each count is at most 12, so the product stays within 1728 and cannot overflow. 4 x 4 x 4
  // makes 64 and passes; 5 x 5 x 3 makes 75 and fails although each axis is allowed.
  if (g.copies() > k_max_grid_copies) counts.fail("makes more than " + std::to_string(k_max_grid_copies) + " copies");
  const Field spacing = field.at("spacing");
  g.spacing = spacing.as_vec3();
  const Field size = field.at("size");
  g.size = size.as_vec3();
  // Spacing is checked even on an axis with one copy, but the size is compared with it only where
  // there are two or more. Crates 1 m wide may stand 1 m apart and touch; the small tolerance
  // absorbs rounding.
  for (int a = 0; a < 3; ++a) {
    if (!(g.spacing[a] > 0) || g.spacing[a] > 10) spacing.fail("every step must be above 0 and at most 10 m");
    if (!(g.size[a] > 0) || g.size[a] > 10) size.fail("every side must be above 0 and at most 10 m");
    // Copies side by side must not run into each other.
    if (g.counts[a] > 1 && g.size[a] > g.spacing[a] + 1e-4f) size.fail("is wider than the spacing between copies");
  }
  if (auto centered = field.find("centered")) g.centered = centered->as_bool();
  g.material = field.at("material").as_string();
  g.color = read_material(field.at("material"), materials);
  if (auto color = field.find("color")) g.color = color->as_color();
  return g;
}

// Reads one list of spawn points and needs at least `min_count` of them. `min_height` is metres
// above the floor: 0 adds nothing to the floor check, while the sniper list passes 2, so a post at
// y = 1.5 fails.
std::vector<SpawnPoint> read_points(const Field& spawns, std::string_view key, size_t min_count, const MapSpec& map,
                                    float min_height) {
  const Field list = spawns.at(key);
  const size_t n = list.array_size(min_count);
  std::vector<SpawnPoint> points;
  for (size_t i = 0; i < n; ++i) {
    const Field entry = list.at(i);
    entry.allow_only({"position", "yaw"});
    SpawnPoint point;
    const Field position = entry.at("position");
    point.position = read_position(position);
    if (!map.inside_area(point.position)) position.fail("lies outside the map's playable area");
    if (point.position.y < 0) position.fail("lies below the floor (y = 0)");
    if (point.position.y < min_height) {
      position.fail("must be elevated, at least " + std::to_string(static_cast<int>(min_height)) + " m above the floor");
    }
    point.yaw = read_yaw(entry.at("yaw"));
    points.push_back(point);
  }
  return points;
}

/// Number of different positions among `points` (closer than a centimetre counts as the same).
size_t distinct_places(const std::vector<SpawnPoint>& points) {
  // Each point is compared with the places kept so far, not with its neighbours. Points at x = 0,
  // 0.008 and 0.016 m give two places: the second merges into the first, and the third is 0.016
  // from it.
  std::vector<Vec3> places;
  for (const SpawnPoint& p : points) {
    const bool seen = std::any_of(places.begin(), places.end(),
                                  [&](const Vec3& q) { return glm::distance(p.position, q) < 0.01f; });
    if (!seen) places.push_back(p.position);
  }
  return places.size();
}

MapSpec read_map(const Field& field, int expected_number) {
  field.allow_only({"number", "id", "name", "size", "floor_material", "snipers_allowed", "materials", "lighting",
                    "pieces", "prop_grids", "spawns"});
  MapSpec map;
  const Field number = field.at("number");
  map.number = number.as_int(1, 1000);
  // EnvironmentCatalog::find() turns a number straight into an index, so a map's number has to
  // match its place in the list.
  if (map.number != expected_number) {
    number.fail("must be " + std::to_string(expected_number) + ": maps are numbered 1..N in order, without gaps");
  }
  map.id = field.at("id").as_string();
  map.name = field.at("name").as_string();
  const Field size = field.at("size");
  map.size = size.as_vec2();
  if (!(map.size.x >= 10 && map.size.y >= 10) || map.size.x > k_max_extent || map.size.y > k_max_extent) {
    size.fail("each side must be between 10 and 1000 m");
  }
  map.snipers_allowed = field.at("snipers_allowed").as_bool();

  const Field materials_field = field.at("materials");
  if (!materials_field.json().is_object() || materials_field.json().empty()) {
    materials_field.fail("must be an object naming at least one material");
  }
  Materials& materials = map.materials;
  for (const auto& [name, _] : materials_field.json().items()) {
    // Names starting with an underscore are passed over and their values not read, so a note may
    // stand there; a piece naming one as its material fails.
    if (!name.empty() && name.front() == '_') continue;
    materials.emplace(name, read_map_material(materials_field.at(name)));
  }
  map.floor_material = field.at("floor_material").as_string();
  map.floor_color = read_material(field.at("floor_material"), materials);
  map.lighting = read_lighting(field.at("lighting"));

  const Field pieces = field.at("pieces");
  const size_t n = pieces.array_size(1);
  for (size_t i = 0; i < n; ++i) {
    MapPiece piece = read_piece(pieces.at(i), materials);
    (piece.kind == PieceKind::BarrelPoint ? map.barrels : map.pieces).push_back(std::move(piece));
  }

  if (auto grids = field.find("prop_grids")) {
    const size_t count = grids->array_size();
    for (size_t i = 0; i < count; ++i) map.prop_grids.push_back(read_prop_grid(grids->at(i), materials, map));
  }

  const Field spawns = field.at("spawns");
  spawns.allow_only({"campaign_player", "campaign_enemy", "sniper", "tdm_player", "tdm_enemy"});
  map.campaign_player = read_points(spawns, "campaign_player", EnvironmentCatalog::k_min_campaign_player, map, 0);
  map.campaign_enemy = read_points(spawns, "campaign_enemy", EnvironmentCatalog::k_min_campaign_enemy, map, 0);
  // The list must be there on every map, but may be empty where snipers are not allowed. Points
  // that are given must still be high enough.
  map.sniper = read_points(spawns, "sniper", map.snipers_allowed ? EnvironmentCatalog::k_min_sniper : 0, map,
                           EnvironmentCatalog::k_min_sniper_height);
  map.tdm_player = read_points(spawns, "tdm_player", EnvironmentCatalog::k_min_tdm_side, map, 0);
  map.tdm_enemy = read_points(spawns, "tdm_enemy", EnvironmentCatalog::k_min_tdm_side, map, 0);
  // The opening squad stands on distinct enemy points; points sharing a place count once.
  if (const size_t distinct = distinct_places(map.tdm_enemy); distinct < EnvironmentCatalog::k_min_tdm_side) {
    spawns.fail_at("tdm_enemy", "has " + std::to_string(distinct) + " distinct places; the team-deathmatch squad needs " +
                                    std::to_string(EnvironmentCatalog::k_min_tdm_side));
  }
  return map;
}

}  // namespace

std::string_view piece_kind_name(PieceKind kind) {
  for (const auto& [k, text] : k_kinds) {
    if (k == kind) return text;
  }
  return "?";
}

// size.y runs along z, and height is ignored. A 100 by 60 map covers x from -50 to 50 and z from
// -30 to 30, edges included.
bool MapSpec::inside_area(const Vec3& p) const {
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.z) <= size.y * 0.5f;
}

// The fallback is static because a reference to it is returned and must outlive the call.
const MapMaterial& MapSpec::material(const std::string& name) const {
  static const MapMaterial plain;
  auto it = materials.find(name);
  return it == materials.end() ? plain : it->second;
}

// Numbers start at 1 and the list at 0, so map 3 is maps_[2]. The pointer leads into the list and
// lasts no longer than it does.
const MapSpec* EnvironmentCatalog::find(int number) const {
  if (number < 1 || number > count()) return nullptr;
  return &maps_[static_cast<size_t>(number - 1)];
}

const MapSpec* EnvironmentCatalog::find(std::string_view id) const {
  for (const MapSpec& map : maps_) {
    if (map.id == id) return &map;
  }
  return nullptr;
}

Loaded<EnvironmentCatalog> EnvironmentCatalog::load(const std::filesystem::path& data_dir) {
  return load_file(data_dir / k_file_name);
}

Loaded<EnvironmentCatalog> EnvironmentCatalog::load_file(const std::filesystem::path& file) {
  EnvironmentCatalog catalog;
  std::string error = JsonFile::read(file, [&](const Field& root) {
    root.allow_only({"maps"});
    const Field list = root.at("maps");
    const size_t n = list.array_size(1);
    for (size_t i = 0; i < n; ++i) {
      const Field entry = list.at(i);
      MapSpec map = read_map(entry, static_cast<int>(i) + 1);
      // Looked up before the new map is added, or it would match itself.
      if (catalog.find(map.id) != nullptr) entry.fail_at("id", "\"" + map.id + "\" is used by an earlier map");
      catalog.maps_.push_back(std::move(map));
    }
  });
  // Maps read before the error are dropped with the local catalogue: a caller gets all of them or
  // none.
  if (!error.empty()) return Loaded<EnvironmentCatalog>::failure(std::move(error));
  return Loaded<EnvironmentCatalog>::success(std::move(catalog));
}

}  // namespace ih
