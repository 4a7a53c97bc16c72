#pragma once
// LevelCatalog: the campaign missions read from data/levels.json, i.e. each mission's enemy
// waves and the distance band its enemies spawn in.
//
// Missions are numbered 1..N without gaps in the file. In memory entry 0 is a placeholder that
// is never handed out, so mission(level_no) indexes directly by the mission number.
#include <filesystem>
#include <vector>

#include "game/data/json_file.h"

namespace ih {

/// One wave: the assault soldiers and snipers spawned together.
struct Waves {
  int NumOfEnemiesInWave = 0;
  int NumOfSniperEnemies = 0;

  int total() const { return NumOfEnemiesInWave + NumOfSniperEnemies; }
};

/// One mission's waves, in spawning order.
struct LEVELS {
  std::vector<Waves> NumOfWaves;
};

/// Everything the campaign tunes about one mission.
struct MissionLevel {
  int number = 0;                        ///< 1..N, the level_no that selects it
  LEVELS level;
  float MinDistEnemiesFromPlayer = 0;    ///< metres; spawn points nearer the player are skipped
  float MaxDistEnemiesFromPlayer = 0;    ///< metres; 0 means no upper bound

  bool has_max_distance() const { return MaxDistEnemiesFromPlayer > 0; }
  /// Assault soldiers and snipers of every wave together.
  int total_enemies() const;
};

/// The campaign missions, numbered 1..count().
class LevelCatalog {
 public:
  static constexpr const char* k_file_name = "levels.json";
  static constexpr int k_min_missions = 40;
  static constexpr int k_max_waves = 8;
  static constexpr int k_max_enemies_in_wave = 12;
  static constexpr int k_max_snipers_in_wave = 4;
  static constexpr float k_min_distance = 5;       ///< metres; nothing spawns on top of the player
  static constexpr float k_min_band = 5;           ///< metres a bounded band must be wider than
  static constexpr float k_max_distance = 80;      ///< the shipped maps' enemy points lie 10-80 m out
  static constexpr int k_allowed_dip = 2;          ///< enemies a mission may have fewer than the last

  /// Loads `data_dir`/levels.json; the error names the file and the field.
  static Loaded<LevelCatalog> load(const std::filesystem::path& data_dir);
  /// Loads one file by its full path.
  static Loaded<LevelCatalog> load_file(const std::filesystem::path& file);

  int count() const { return static_cast<int>(missions_.size()) - 1; }
  /// The mission numbered `level_no`, or null outside 1..count().
  const MissionLevel* mission(int level_no) const;
  /// Every entry, indexed by mission number; entry 0 is an empty placeholder.
  const std::vector<MissionLevel>& missions() const { return missions_; }

 private:
  std::vector<MissionLevel> missions_{MissionLevel{}};
};

}  // namespace ih
