// The house-ads settings and the built-in house ads are checked at start: a bad value stops
// the game with the file and the field.
#include "game/ads/house_ads_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/ads/house_ad_games.h"
#include "tests/game/data_folder_fixture.h"

namespace ih::test {
namespace {

using json = nlohmann::json;

// Parses the source tree's own data file anew on each call, so a test can change the result
// without touching the file or another test's copy.
json shipped_settings() {
  std::ifstream in(IRONHOLLOW_SOURCE_DIR "/data/settings.json");
  return json::parse(in);
}

class HouseAdsSettingsFiles : public DataFolderTest {};

TEST_F(HouseAdsSettingsFiles, TheShippedSettingsReadAndOneServerCanReplaceBoth) {
  write("settings.json", shipped_settings().dump());
  auto loaded = HouseAdsSettings::read(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  HouseAdsSettings s = *loaded;
  // `account` is a key into `accounts`, and at() throws if the settings name an account that is
  // not there.
  EXPECT_EQ(s.accounts.at(s.account).code, "ihf");
  EXPECT_EQ(s.analytics_collector, "");
  // The address is given without its final slash, yet the server addresses below end in one and
  // country.json is joined on correctly, so use_one_server has to add it.
  s.use_one_server("http://10.0.0.2:9000");
  EXPECT_EQ(s.server_of(account_type::local_account), "http://10.0.0.2:9000/");
  EXPECT_EQ(s.server_of(account_type::global_account), "http://10.0.0.2:9000/");
  EXPECT_EQ(s.country_lookup, "http://10.0.0.2:9000/country.json");
}

TEST_F(HouseAdsSettingsFiles, ABadValueNamesItsField) {
  struct Case {
    const char* field;
    std::function<void(json&)> spoil;
  };
  // Each entry damages one thing. Erasing the section must name the section itself, and the added
  // "typo" key must be refused rather than ignored.
  const Case cases[] = {
      {"house_ads", [](json& j) { j.erase("house_ads"); }},
      {"house_ads.local_server", [](json& j) { j["house_ads"]["local_server"] = "http://h.example/no-slash"; }},
      {"house_ads.global_server", [](json& j) { j["house_ads"]["global_server"] = "ftp://h.example/"; }},
      {"house_ads.country_lookup", [](json& j) { j["house_ads"]["country_lookup"] = "file:///etc/passwd"; }},
      {"house_ads.account", [](json& j) { j["house_ads"]["account"] = "nobody"; }},
      {"house_ads.accounts", [](json& j) { j["house_ads"]["accounts"] = json::object(); }},
      {"nature", [](json& j) { j["house_ads"]["accounts"]["ironhollow"]["nature"] = "galactic"; }},
      {"code", [](json& j) { j["house_ads"]["accounts"]["ironhollow"]["code"] = "Has Spaces"; }},
      {"house_ads.screen", [](json& j) { j["house_ads"]["screen"] = "square"; }},
      {"house_ads.iphone_store", [](json& j) { j["house_ads"]["iphone_store"] = "https://x.example"; }},
      {"analytics.collector", [](json& j) { j["analytics"]["collector"] = "javascript:alert(1)"; }},
      {"typo", [](json& j) { j["house_ads"]["typo"] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh copy for each case, so the damage from the case before cannot be what the reader
    // complains about.
    json file = shipped_settings();
    c.spoil(file);
    write("settings.json", file.dump());
    const auto loaded = HouseAdsSettings::read(dir());
    ASSERT_FALSE(loaded.ok());
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with the file name.
    EXPECT_EQ(loaded.error.rfind("data/settings.json: ", 0), 0u) << loaded.error;
    // The field may stand anywhere in the message, which is why short names such as "code" are
    // enough here.
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
  }
}

TEST_F(HouseAdsSettingsFiles, TheBuiltInHouseAdsNeedTheirPicturesAndStoreLinks) {
  std::filesystem::create_directories(dir() / "house_ads");
  // These three bytes are no real picture, and the good file below still loads, so reading the
  // content needs the file to exist but does not decode it.
  std::ofstream(dir() / "house_ads/a.png") << "png";
  auto entry = [](const char* link) { return json{{"picture", "house_ads/a.png"}, {"link", link}}; };
  auto game = [](const char* icon) { return json{{"icon", icon}, {"name", "A"}, {"link", "market://details?id=a.b"}}; };
  // Five interstitials and five games load; the last case below shows that four games do not.
  const json good = {{"interstitials", json::array({entry("market://details?id=a.b"), entry("market://details?id=a.c"),
                                                    entry("market://details?id=a.d"), entry("market://details?id=a.e"),
                                                    entry("market://details?id=a.f")})},
                     {"games", json::array({game("house_ads/a.png"), game("house_ads/a.png"), game("house_ads/a.png"),
                                            game("house_ads/a.png"), game("house_ads/a.png")})}};
  write("house_ads/house_ads.json", good.dump());
  auto loaded = HouseAdContent::read(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // Interstitials fill slots from 0, so five entries give five pictures. Games fill slots from 1,
  // so five entries give six names.
  EXPECT_EQ(loaded->inst_images.size(), 5u);
  EXPECT_EQ(loaded->game_names.size(), 6u);  // slot 0 stays empty
  EXPECT_EQ(loaded->game_names[0], "");

  // Each broken file is the good one with a single change. The index in the error counts the
  // file's list from 0, so games[4] is the fifth and last game.
  json no_package = good;
  no_package["interstitials"][2]["link"] = "https://store.example/no-package";
  json missing_picture = good;
  missing_picture["games"][4]["icon"] = "house_ads/missing.png";
  json too_few = good;
  too_few["games"].erase(0);
  // std::pair deduces const char* for the literals despite their different lengths, so the three
  // pairs share one type and can form the list.
  for (const auto& [file, field] : {std::pair{no_package, "interstitials[2].link"}, std::pair{missing_picture, "games[4].icon"},
                                    std::pair{too_few, "games"}}) {
    write("house_ads/house_ads.json", file.dump());
    const auto bad = HouseAdContent::read(dir());
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find(field), std::string::npos) << bad.error;
  }
}

}  // namespace
}  // namespace ih::test
