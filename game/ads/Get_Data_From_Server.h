#pragma once
// Get_Data_From_Server: fetches the house ads (the maker's other games) from the house-ads
// server and the device's country from the lookup service. It makes its object the ads object
// (tag "ads_obj", kept across scene loads); the house-ad components read its arrays, the ad
// display counter and the level analytics its account code. Every download is a timed
// routine polling a background web request, so nothing here waits for the network.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/ui/picture.h"
#include "game/ads/account_code_source.h"
#include "game/ads/house_ads_settings.h"

namespace ih {

class WebRequest;

class Get_Data_From_Server : public Component, public AccountCodeSource {
  IH_COMPONENT(Get_Data_From_Server)

 public:
  /// Name stored when the country cannot be looked up.
  static constexpr const char* k_unknown_country = "Pakistan";
  /// Name of an icon game whose file holds no name.
  static constexpr const char* k_default_game_name = "Enjoy New Game";
  static constexpr const char* k_check_more_inst_images = "check_more_inst_images";

  // Scene settings.
  screen_type screen_type_is = screen_type::landscape;
  std::string account_is;  ///< key of the account table of the settings
  account_type account_nature_is = account_type::global_account;

  static int inst_random_no;   ///< number of the interstitial picture asked for last (1..total_inst_ads)
  static int inst_counter;     ///< interstitial pictures fetched so far; the slot of the newest
  static int native_counter;   ///< icon pictures downloaded so far
  static int native_random_no; ///< slot of the icon game whose files are being fetched

  int how_many_inst_games_have_to_fetch = 4;
  int total_inst_ads = 8;
  int dummy_inst_var = 0;
  std::string my_package_id;
  std::string inst_images_account_string;
  std::string inst_links_account_string;
  std::vector<PictureRef> Inst_images;
  std::vector<std::string> inst_links;
  std::vector<std::string> top_new_games_links;

  int total_native_ads = 5;
  int how_many_native_games_have_to_fetch = 5;
  int NativeGamesDownloaded = 1;
  std::vector<std::string> native_game_id, native_game_id_part1, native_game_id_part2;
  std::vector<std::string> native_links, native_names;
  std::vector<PictureRef> native_images;
  std::string native_links_account_string;
  std::string account_name_is;

  /// Slot `temp` of inst_links when filled, else empty.
  std::string get_inst_link(int temp) const;
  /// Slot `temp` of Inst_images when filled, else null.
  PictureRef get_inst_image(int temp) const;
  /// Fetches the next interstitial picture (after a house interstitial was shown).
  void check_more_inst_images();
  /// A link from a random slot of top_new_games_links (empty when that slot is empty).
  std::string get_me_random_inst_link() const;
  /// Fetches up to `ToDownload` further icon games.
  Routine CallToDownloadNativeLinksAndNativeImages(int ToDownload);

  std::string account_code() const override { return account_name_is; }

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void awake() override;

 private:
  static void bind(MessageTable& t);
  const HouseAdsSettings& settings() const;
  std::shared_ptr<const WebRequest> fetch_text(const std::string& url) const;
  std::shared_ptr<const WebRequest> fetch_picture(const std::string& url) const;
  void compute_addresses();
  std::string inst_picture_address(int number) const;
  std::string icon_game_address(int slot, const char* extension) const;

  Routine country_lookup();
  Routine download_inst_links();
  Routine download_inst_image();
  Routine download_top_new_games_links();
  Routine download_native_game_list();
  Routine download_native_image(int slot);

  std::string inst_images_base_;
};

}  // namespace ih
