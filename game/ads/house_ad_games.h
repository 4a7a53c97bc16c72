#pragma once
// What the house-ad components share: a picture that is either a built-in file or a
// downloaded one, the built-in games shipped in data/house_ads/house_ads.json, and taking
// over the games the house-ads data has downloaded, slot by slot.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/picture.h"
#include "game/data/json_file.h"

namespace ih {

class Engine;
class Get_Data_From_Server;
class RawImage;

/// A built-in picture file, or a downloaded picture (which wins while set).
struct HousePicture {
  std::string file;
  PictureRef picture;
};

/// Shows `picture` on `image`.
void show_house_picture(RawImage& image, const HousePicture& picture);

/// The built-in house ads: interstitial pictures and links by slot (slot 0 first), icon games
/// (icon, name, link) by slot (slot 0 unused by the rotations, which draw 1 to 5).
struct HouseAdContent {
  std::vector<HousePicture> inst_images;
  std::vector<std::string> inst_links;
  std::vector<HousePicture> game_images;
  std::vector<std::string> game_names;
  std::vector<std::string> games_links;

  static constexpr const char* k_file_name = "house_ads/house_ads.json";
  /// Reads the file of `data_dir`; picture paths become paths inside `data_dir`.
  static Loaded<HouseAdContent> read(const std::filesystem::path& data_dir);
};

/// Whether a downloaded store link may replace a built-in one: it names a package, and not
/// `own_id`. A link without "=" names none; it is logged and skipped.
bool promotes_other_game(const std::string& link, const std::string& own_id);

/// Copies the downloaded icon games of `data` (those with a picture that promote another
/// game) into the same slots of the three arrays.
void take_over_icon_games(const Get_Data_From_Server& data, const std::string& own_id, std::vector<HousePicture>& images,
                          std::vector<std::string>& names, std::vector<std::string>& links);

/// The house-ads data on the engine's ads object, or null.
Get_Data_From_Server* find_house_ads_data(Engine& engine);

/// True when the engine's device has no network.
bool is_offline(Engine& engine);

}  // namespace ih
