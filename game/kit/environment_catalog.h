#pragma once
// EnvironmentCatalog: the maps missions and team deathmatch are played on, read from
// data/environments.json: geometry pieces, lighting and every kind of spawn point.
//
// Map space: the floor is the plane y = 0, the playable area is size.x by size.y (x by z)
// metres centred on the origin, and the walls around it stand just outside that area.
// Maps are numbered 1..N without gaps, like weapons; entry 0 of any table indexed by map
// number is unused.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/data/json_file.h"

namespace ih {

/// Box, Ramp, Wall, Cover and Prop are solid boxes (a ramp a slope); Building is a box with
/// windows and doors on its faces; Fence, Lamp, Palm, Pine and Barrel are props the map
/// builder shapes inside their box, which stays their collider; BarrelPoint marks an
/// explosive barrel.
enum class PieceKind { Box, Ramp, Wall, Cover, Prop, BarrelPoint, Building, Fence, Lamp, Palm, Pine, Barrel };

/// Name of a kind as written in the data file ("barrel_point").
std::string_view piece_kind_name(PieceKind kind);

/// One block of map geometry: an upright box of `size` centred at `position`, turned by `yaw`
/// degrees about the vertical (engine convention: yaw 90 turns +Z towards +X). A ramp fills
/// the lower wedge of its box, rising from floor level at its local -Z face to full height at
/// its local +Z face.
struct MapPiece {
  PieceKind kind = PieceKind::Box;
  Vec3 position{0, 0, 0};
  Vec3 size{1, 1, 1};
  float yaw = 0;
  std::string material;
  Color color = Color::white();  ///< the material's colour unless the piece overrides it

  float bottom() const { return position.y - size.y * 0.5f; }
  float top() const { return position.y + size.y * 0.5f; }

  /// A piece for a map made in code (a range, a lineup).
  static MapPiece make(PieceKind kind, Vec3 position, Vec3 size, std::string material, Color color) {
    MapPiece p;
    p.kind = kind;
    p.position = position;
    p.size = size;
    p.material = std::move(material);
    p.color = color;
    return p;
  }
};

/// How one copy of a prop grid looks.
enum class PropKind { Crate, Sandbag };

/// A grid of one prop repeated (a stack of crates, a row of sandbags), filled in when the map
/// is built: `counts` copies along x, y and z, `spacing` apart along the world's axes, from
/// `position` on (or centred on it, less half a spacing, when `centered`). Each copy is an
/// unturned solid box of `size` standing on its own position.
struct PropGrid {
  PropKind prop = PropKind::Crate;
  Vec3 position{0, 0, 0};
  glm::ivec3 counts{1, 1, 1};
  Vec3 spacing{1, 1, 1};
  bool centered = true;
  Vec3 size{1, 1, 1};
  std::string material;
  Color color = Color::white();  ///< the material's colour unless the grid overrides it

  int copies() const { return counts.x * counts.y * counts.z; }
};

/// How a material of a map looks: a colour, optionally a texture (by name) laid on in metres or
/// once over each face, and a glow of its own.
struct MapMaterial {
  Color color = Color::white();
  std::string texture;
  /// Metres one repeat of the texture covers along the surface; 0 lays it once over each face.
  float tile = 0;
  Color emissive = Color::black();
};

/// Where someone appears: feet position and facing (yaw degrees, 0 faces +Z).
struct SpawnPoint {
  Vec3 position{0, 0, 0};
  float yaw = 0;
};

struct MapLighting {
  Vec3 sun_direction{0, -1, 0};  ///< unit vector the sunlight travels along (points down)
  Color sun_color = Color::white();
  float sun_intensity = 1;
  Color ambient_color = Color::black();
  Color fog_color = Color::white();
  float fog_start = 50;          ///< metres from the camera where fog begins (linear fog)
  float fog_end = 200;           ///< metres where fog hides everything
  Color sky_color = Color::white();
  /// The sky fades from sky_color overhead to this at the horizon (when given).
  bool sky_gradient = false;
  Color sky_horizon_color = Color::white();
  /// The sun's (or the moon's) disc in the sky: angular radius in degrees (0 = none), colour.
  float sun_disc_size = 0;
  Color sun_disc_color = Color::white();
  /// Share of the night sky sprinkled with stars (0..1).
  float stars = 0;
  /// Whether the sun casts shadows (where the quality level draws them).
  bool shadows = true;
  /// Share of the buildings' windows lit from inside (night), and their light.
  float lit_windows = 0;
  Color window_light = Color::black();
  /// The light of the map's lamps: metres it reaches and its strength.
  float lamp_range = 16;
  float lamp_intensity = 1.5f;
};

/// One playable map.
struct MapSpec {
  int number = 0;
  std::string id;                ///< stable name other data refers to ("desert_compound")
  std::string name;              ///< shown to the player
  Vec2 size{100, 100};           ///< playable extent in x and z, metres
  std::string floor_material;
  Color floor_color = Color::white();
  /// The map's materials by name; every piece's material is one of them.
  std::map<std::string, MapMaterial, std::less<>> materials;
  bool snipers_allowed = false;  ///< campaign waves may place snipers on the sniper points
  MapLighting lighting;
  std::vector<MapPiece> pieces;   ///< static geometry (every kind but barrel_point)
  /// The barrel_point pieces: explosive barrels, which the mission spawns as destructible
  /// objects rather than static geometry.
  std::vector<MapPiece> barrels;
  /// Repeated props, laid out by a grid spawner on the built map.
  std::vector<PropGrid> prop_grids;
  std::vector<SpawnPoint> campaign_player;
  std::vector<SpawnPoint> campaign_enemy;
  std::vector<SpawnPoint> sniper;      ///< elevated posts
  std::vector<SpawnPoint> tdm_player;  ///< team deathmatch: the player's side
  std::vector<SpawnPoint> tdm_enemy;   ///< team deathmatch: the enemy side

  /// True when `p` is over the playable floor (x and z within the size).
  bool inside_area(const Vec3& p) const;
  /// The material of that name (a plain white one when the map has none of it).
  const MapMaterial& material(const std::string& name) const;
};

/// The maps, numbered 1..count().
class EnvironmentCatalog {
 public:
  static constexpr const char* k_file_name = "environments.json";
  static constexpr size_t k_min_campaign_player = 4;
  static constexpr size_t k_min_campaign_enemy = 16;
  static constexpr size_t k_min_sniper = 3;  ///< on maps that allow snipers
  static constexpr size_t k_min_tdm_side = 4;
  static constexpr float k_min_sniper_height = 2.0f;  ///< metres above the floor

  /// Loads `data_dir`/environments.json; the error names the file and the field.
  static Loaded<EnvironmentCatalog> load(const std::filesystem::path& data_dir);
  /// Loads one file by its full path.
  static Loaded<EnvironmentCatalog> load_file(const std::filesystem::path& file);

  int count() const { return static_cast<int>(maps_.size()); }
  /// The map numbered `number`, or null outside 1..count().
  const MapSpec* find(int number) const;
  /// The map with this id, or null.
  const MapSpec* find(std::string_view id) const;
  const std::vector<MapSpec>& maps() const { return maps_; }

 private:
  std::vector<MapSpec> maps_;
};

}  // namespace ih
