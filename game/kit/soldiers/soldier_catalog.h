#pragma once
// SoldierCatalog: how the game's soldiers see, aim and shoot, read from data/soldiers.json:
// one tuning each for assault soldiers, snipers and companions, and when campaign soldiers who
// lost the player go looking for him.
#include <filesystem>

#include "game/data/json_file.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

class SoldierCatalog {
 public:
  static constexpr const char* k_file_name = "soldiers.json";

  /// Loads `data_dir`/soldiers.json; the error names the file and the field.
  static Loaded<SoldierCatalog> load(const std::filesystem::path& data_dir);
  /// Loads one file by its full path.
  static Loaded<SoldierCatalog> load_file(const std::filesystem::path& file);

  /// Enemy riflemen of both modes (they do not search on their own).
  const SoldierTuning& assault() const { return assault_; }
  /// The campaign's riflemen: the assault tuning, searching for a player they lost.
  SoldierTuning campaign_assault() const;
  const SoldierTuning& sniper() const { return sniper_; }
  const SoldierTuning& companion() const { return companion_; }

 private:
  SoldierTuning assault_;
  SoldierTuning sniper_;
  SoldierTuning companion_;
  float search_after_seconds_ = 0.0f;
  float search_spread_ = 0.0f;
};

}  // namespace ih
