#pragma once
// The designer's data every scene builds from: the weapon catalogue, the maps, the
// campaign missions, the soldiers' tuning and difficulties, the item store's packs and the
// words of the spoken cues and the house-ads servers. Loaded and checked once at start; a bad
// file stops the game with the file and the field.
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "game/ads/house_ad_games.h"
#include "game/ads/house_ads_settings.h"
#include "game/audio/subtitle_catalog.h"
#include "game/kit/environment_catalog.h"
#include "game/kit/soldiers/difficulty_catalog.h"
#include "game/kit/soldiers/soldier_catalog.h"
#include "game/kit/weapon_catalog.h"
#include "game/mission/level_catalog.h"
#include "game/store/store_catalog.h"

namespace ih {

class GameCatalogs : public EngineService {
 public:
  explicit GameCatalogs(Engine&) {}
  static GameCatalogs& of(Engine& engine) { return engine.service<GameCatalogs>(); }

  /// Loads every catalogue from `data_dir`; returns "" or the first error.
  std::string load(const std::filesystem::path& data_dir);
  bool loaded() const { return loaded_; }

  WeaponCatalog weapons;
  EnvironmentCatalog environments;
  LevelCatalog levels;
  SoldierCatalog soldiers;
  DifficultyCatalog difficulty;
  StoreCatalog store;
  SubtitleCatalog subtitles;
  HouseAdsSettings house_ads;
  HouseAdContent house_ad_content;  ///< the built-in house ads
  /// The folder the catalogues came from (the language files lie in its lang/).
  std::filesystem::path data_dir;

 private:
  bool loaded_ = false;
};

}  // namespace ih
