/*
 * Loads the data files one after another into locals and moves them into the members once the last
 * one has succeeded. The first failure returns its error text at once, so the order of the loads
 * decides which error is reported when several files are bad.
 */
#include "game/data/game_catalogs.h"

#include "game/menus/links.h"

namespace ih {

std::string GameCatalogs::load(const std::filesystem::path& data_dir) {
  auto loaded_weapons = WeaponCatalog::load(data_dir);
  if (!loaded_weapons) return loaded_weapons.error;
  auto loaded_maps = EnvironmentCatalog::load(data_dir);
  if (!loaded_maps) return loaded_maps.error;
  auto loaded_levels = LevelCatalog::load(data_dir);
  if (!loaded_levels) return loaded_levels.error;
  auto loaded_soldiers = SoldierCatalog::load(data_dir);
  if (!loaded_soldiers) return loaded_soldiers.error;
  auto loaded_store = StoreCatalog::load(data_dir);
  if (!loaded_store) return loaded_store.error;
  auto loaded_difficulty = DifficultyCatalog::load(data_dir);
  if (!loaded_difficulty) return loaded_difficulty.error;
  auto loaded_subtitles = SubtitleCatalog::load(data_dir);
  if (!loaded_subtitles) return loaded_subtitles.error;
  auto loaded_links = links::read(data_dir);
  if (!loaded_links) return loaded_links.error;
  auto loaded_house_ads = HouseAdsSettings::read(data_dir);
  if (!loaded_house_ads) return loaded_house_ads.error;
  auto loaded_house_ad_content = HouseAdContent::read(data_dir);
  if (!loaded_house_ad_content) return loaded_house_ad_content.error;
  // Nothing above this point has touched a member, so a failed load leaves the earlier catalogues,
  // and loaded(), as they were. Keep new loads above this line and their assignments below it.
  weapons = std::move(*loaded_weapons.value);
  environments = std::move(*loaded_maps.value);
  levels = std::move(*loaded_levels.value);
  soldiers = std::move(*loaded_soldiers.value);
  store = std::move(*loaded_store.value);
  difficulty = std::move(*loaded_difficulty.value);
  subtitles = std::move(*loaded_subtitles.value);
  // The links are applied through their own module instead of being kept in a member here, and
  // they too wait until everything has loaded.
  links::apply(*loaded_links);
  house_ads = std::move(*loaded_house_ads.value);
  house_ad_content = std::move(*loaded_house_ad_content.value);
  this->data_dir = data_dir;
  // Set last, so loaded() turns true only after a complete load.
  loaded_ = true;
  return {};
}

}  // namespace ih
