#include "game/data/game_catalogs.h"

namespace ih {

std::string GameCatalogs::load(const std::filesystem::path& data_dir) {
  auto loaded_weapons = WeaponCatalog::load(data_dir);
  if (!loaded_weapons) return loaded_weapons.error;
  auto loaded_maps = EnvironmentCatalog::load(data_dir);
  if (!loaded_maps) return loaded_maps.error;
  auto loaded_levels = LevelCatalog::load(data_dir);
  if (!loaded_levels) return loaded_levels.error;
  weapons = std::move(*loaded_weapons.value);
  environments = std::move(*loaded_maps.value);
  levels = std::move(*loaded_levels.value);
  loaded_ = true;
  return {};
}

}  // namespace ih
