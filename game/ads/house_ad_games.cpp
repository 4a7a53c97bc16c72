/*
 * Reads the built-in house ads from JSON, lets downloaded games replace them, and puts either kind
 * of picture on an image. Built-in and downloaded games share the same slot numbers, so a takeover
 * is a copy by index.
 */
#include "game/ads/house_ad_games.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/house_ad_text.h"

namespace ih {

void show_house_picture(RawImage& image, const HousePicture& picture) {
  // Both fields are written each time, so an image reused for another slot keeps nothing of the
  // picture shown before.
  image.picture = picture.picture;
  image.texture = picture.picture ? std::string() : picture.file;
}

Loaded<HouseAdContent> HouseAdContent::read(const std::filesystem::path& data_dir) {
  HouseAdContent content;
  const std::string error = JsonFile::read(data_dir / k_file_name, [&](const JsonFile::Field& root) {
    root.allow_only({"interstitials", "games"});
    auto link_of = [](const JsonFile::Field& entry) {
      const JsonFile::Field field = entry.at("link");
      std::string link = field.as_string();
      // The package test uses the parser that promotes_other_game() applies to downloaded links,
      // so both kinds follow one rule: "?id=abc" passes with the package "abc", a link without "="
      // fails.
      if (!is_openable_url(link) || !house_ad_text::promoted_package(link)) {
        field.fail("must be a store link the game may open, ending in \"=\" and a package id");
      }
      return link;
    };
    auto picture_of = [&](const JsonFile::Field& field) {
      const std::filesystem::path file = data_dir / field.as_string();
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) field.fail("names no picture file in the data folder");
      return HousePicture{file.string(), nullptr};
    };
    const JsonFile::Field inst = root.at("interstitials");
    for (size_t i = 0, n = inst.array_size(5); i < n; ++i) {
      const JsonFile::Field entry = inst.at(i);
      entry.allow_only({"picture", "link"});
      content.inst_images.push_back(picture_of(entry.at("picture")));
      content.inst_links.push_back(link_of(entry));
    }
    const JsonFile::Field games = root.at("games");
    // Slot 0 is never drawn; it stays empty so slots match the downloaded ones.
    content.game_images.emplace_back();
    content.game_names.emplace_back();
    content.games_links.emplace_back();
    // Each game adds one element to all three arrays, which keeps them parallel; with the empty
    // slot in front, index 0 of the file lands in slot 1.
    for (size_t i = 0, n = games.array_size(5); i < n; ++i) {
      const JsonFile::Field entry = games.at(i);
      entry.allow_only({"icon", "name", "link"});
      content.game_images.push_back(picture_of(entry.at("icon")));
      content.game_names.push_back(entry.at("name").as_string());
      content.games_links.push_back(link_of(entry));
    }
  });
  // An error drops the whole content, including the entries read before the failing one.
  if (!error.empty()) return Loaded<HouseAdContent>::failure(error);
  return Loaded<HouseAdContent>::success(std::move(content));
}

bool promotes_other_game(const std::string& link, const std::string& own_id) {
  const auto package = house_ad_text::promoted_package(link);
  if (!package) {
    Log::info("house ads: the store link \"" + link + "\" names no package (no \"=\"); skipped");
    return false;
  }
  return *package != own_id;
}

void take_over_icon_games(const Get_Data_From_Server& data, const std::string& own_id, std::vector<HousePicture>& images,
                          std::vector<std::string>& names, std::vector<std::string>& links) {
  for (size_t i = 1; i < data.native_images.size(); ++i) {
    // Takes over a slot only where all three arrays already have it, so this never makes them
    // longer, and a slot with no downloaded picture keeps its built-in game.
    if (!data.native_images[i] || i >= images.size() || i >= names.size() || i >= links.size()) continue;
    if (!promotes_other_game(data.native_links[i], own_id)) continue;
    // Only the picture is set; `file` keeps the built-in path, and show_house_picture() ignores it
    // while a picture is there.
    images[i].picture = data.native_images[i];
    names[i] = data.native_names[i];
    links[i] = data.native_links[i];
  }
}

// Null covers two cases, no object with the tag and an object without the component, so callers
// need a single test.
Get_Data_From_Server* find_house_ads_data(Engine& engine) {
  Object* ads = engine.find_with_tag("ads_obj");
  return ads ? ads->get_component<Get_Data_From_Server>() : nullptr;
}

bool is_offline(Engine& engine) {
  return engine.app().internet_reachability == NetworkReachability::NotReachable;
}

}  // namespace ih
