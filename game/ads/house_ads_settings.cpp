/*
 * Loads the house-ads settings from the links file and checks each value as it is read: the
 * addresses, the accounts and the selected one, the screen layout and an optional analytics
 * collector. A failed check turns the whole read into a failure, so the caller gets either
 * complete settings or an error text. use_one_server() works on settings that already exist and
 * points both servers and the country lookup at one root.
 */
#include "game/ads/house_ads_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/menus/links.h"

namespace ih {

namespace {
bool is_http_address(const std::string& url) {
  const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
  });
  return scheme && clean && url.size() > 8;
}

std::string address(const JsonFile::Field& field, bool server_root) {
  std::string url = field.as_string();
  if (!is_http_address(url)) field.fail("is not an http or https address");
  if (server_root && url.back() != '/') field.fail("must end in \"/\" (paths are appended to it)");
  return url;
}
}  // namespace

void HouseAdsSettings::use_one_server(std::string root) {
  // The empty test comes first because back() needs at least one character. The added "/" lets
  // paths be appended directly: "host" gives "host/" and then "host/country.json".
  if (root.empty() || root.back() != '/') root += '/';
  local_server = root;
  global_server = root;
  country_lookup = root + "country.json";
}

Loaded<HouseAdsSettings> HouseAdsSettings::read(const std::filesystem::path& data_dir) {
  HouseAdsSettings s;
  const std::string error = JsonFile::read(data_dir / links::k_file_name, [&](const JsonFile::Field& root) {
    const JsonFile::Field table = root.at("house_ads");
    table.allow_only({"local_server", "global_server", "country_lookup", "account", "accounts", "screen", "android_store",
                       "iphone_store"});
    s.local_server = address(table.at("local_server"), true);
    s.global_server = address(table.at("global_server"), true);
    s.country_lookup = address(table.at("country_lookup"), false);
    s.android_store = address(table.at("android_store"), false);
    s.iphone_store = table.at("iphone_store").as_string();
    // Tested by its own prefix, since address() admits only http and https.
    if (s.iphone_store.rfind("itms-apps://", 0) != 0) table.at("iphone_store").fail("must be an itms-apps:// address");
    const JsonFile::Field accounts = table.at("accounts");
    if (!accounts.json().is_object() || accounts.json().empty()) accounts.fail("needs at least one account");
    for (const auto& [name, value] : accounts.json().items()) {
      // Account names are free keys of the file, so each entry is wrapped by hand with its path,
      // the parent's plus "." and the name.
      const JsonFile::Field entry(value, accounts.path() + "." + name);
      entry.allow_only({"code", "nature"});
      Account account;
      account.code = entry.at("code").as_string();
      const bool code_ok = std::all_of(account.code.begin(), account.code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      });
      // Only the upper length is limited: all_of() holds for an empty text, so an empty code
      // passes.
      if (!code_ok || account.code.size() > 16) entry.at("code").fail("must be up to 16 lower-case letters, digits or '_'");
      const std::string nature = entry.at("nature").as_string();
      if (nature == "local") {
        account.nature = account_type::local_account;
      } else if (nature == "global") {
        account.nature = account_type::global_account;
      } else {
        entry.at("nature").fail("must be \"local\" or \"global\"");
      }
      s.accounts.emplace(name, std::move(account));
    }
    s.account = table.at("account").as_string();
    // Has to follow the loop, because the selected account is looked up in the map filled there.
    if (!s.accounts.count(s.account)) table.at("account").fail("is not one of the accounts");
    const std::string screen = table.at("screen").as_string();
    if (screen == "landscape") {
      s.screen = screen_type::landscape;
    } else if (screen == "portrait") {
      s.screen = screen_type::potrait;
    } else {
      table.at("screen").fail("must be \"landscape\" or \"portrait\"");
    }
    // Optional, unlike the house-ads table: without it `analytics_collector` keeps its default.
    if (auto analytics = root.find("analytics")) {
      analytics->allow_only({"collector"});
      const JsonFile::Field collector = analytics->at("collector");
      if (!collector.json().is_string()) collector.fail("must be a text (empty: no collector)");
      s.analytics_collector = collector.json().get<std::string>();
      // An empty text means no collector and skips the address check, which it would fail.
      if (!s.analytics_collector.empty() && !is_http_address(s.analytics_collector)) {
        collector.fail("is not an http or https address");
      }
    }
  });
  if (!error.empty()) return Loaded<HouseAdsSettings>::failure(error);
  return Loaded<HouseAdsSettings>::success(std::move(s));
}

}  // namespace ih
