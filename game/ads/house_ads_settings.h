#pragma once
// The house-ads settings of data/settings.json: the two house-ads server roots, the country
// lookup address, the account table (each account's code and whether it uses the local or
// the global server), the account this game belongs to, its screen form, and the analytics
// collector address (empty: events are only kept in the profile). Checked at start.
#include <filesystem>
#include <map>
#include <string>

#include "game/data/json_file.h"

namespace ih {

/// Which of the two house-ads servers an account uses.
enum class account_type { local_account = 0, global_account = 1 };
/// The form of the interstitial pictures the game asks for.
enum class screen_type { landscape = 0, potrait = 1 };

struct HouseAdsSettings {
  struct Account {
    std::string code;  ///< short lower-case text, the prefix of analytics event names
    account_type nature = account_type::global_account;
  };

  std::string local_server;   ///< root of the local house-ads server, ends in "/"
  std::string global_server;  ///< root of the global house-ads server, ends in "/"
  std::string country_lookup;
  std::string account;        ///< key of `accounts`
  std::map<std::string, Account> accounts;
  screen_type screen = screen_type::landscape;
  std::string analytics_collector;
  /// Roots of the store pages buttons open for a package: the Android store (desktop too),
  /// where "/store/apps/details?id=" and the id follow, and the iPhone store application,
  /// where "/app/id" and the id follow.
  std::string android_store = "https://store.ironhollow.example";
  std::string iphone_store = "itms-apps://apps.ironhollow.example";

  /// The root of the server of `nature`.
  const std::string& server_of(account_type nature) const {
    return nature == account_type::local_account ? local_server : global_server;
  }
  /// Points both servers at `root` and the lookup at root + "country.json" (the sample
  /// server's layout; a root without a final "/" gets one).
  void use_one_server(std::string root);

  /// Reads the "house_ads" and "analytics" objects of `data_dir`/settings.json.
  static Loaded<HouseAdsSettings> read(const std::filesystem::path& data_dir);
};

}  // namespace ih
