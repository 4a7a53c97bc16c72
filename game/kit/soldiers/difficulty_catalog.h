#pragma once
// DifficultyCatalog: the difficulties of data/difficulty.json, easiest first. Each scales
// an enemy soldier's chance to hit, his reaction before the first shot and his rifle's
// damage, and leaves the rest of his tuning as it is.
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/json_file.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

struct DifficultyLevel {
  std::string name;
  std::string summary;
  float accuracy = 1.0f;  ///< times the chance to hit (which stays at most 1)
  float reaction = 1.0f;  ///< times the seconds before the first shot
  float damage = 1.0f;    ///< times the damage of a bullet

  /// `base` as this difficulty plays it.
  SoldierTuning apply(const SoldierTuning& base) const;
};

class DifficultyCatalog {
 public:
  static constexpr const char* k_file_name = "difficulty.json";

  /// Loads `data_dir`/difficulty.json; the error names the file and the field.
  static Loaded<DifficultyCatalog> load(const std::filesystem::path& data_dir);
  static Loaded<DifficultyCatalog> load_file(const std::filesystem::path& file);

  const std::vector<DifficultyLevel>& levels() const { return levels_; }
  /// The level at `index`, brought into range; a plain one when there are none.
  const DifficultyLevel& level(int index) const;

 private:
  std::vector<DifficultyLevel> levels_;
};

}  // namespace ih
