/*
 * Checks StoreCatalog::load on the shipped data folder and on small JSON files written to the
 * fixture's folder. Broken files are mostly made by changing one thing in valid_store(), so the
 * error can be traced to that change. A pack row has to be non-empty, within the pack limit,
 * rising in items and price, and no dearer per item as packs grow. One test goes through
 * GameCatalogs to show that a bad store file fails the whole load and that the same object can
 * load again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/game_catalogs.h"
#include "game/store/store_catalog.h"
#include "tests/game/data_folder_fixture.h"

namespace ih {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The macro must expand to a string literal, since it is joined to "/data" by literal
// concatenation.
const fs::path k_shipped = IRONHOLLOW_SOURCE_DIR "/data";

// Each pack must hold more items and cost more than the one before it. The loop starts at 1 to
// compare neighbours, so a row with a single pack passes.
void expect_sensible_row(const std::vector<StorePack>& row) {
  ASSERT_FALSE(row.empty());
  ASSERT_LE(row.size(), static_cast<size_t>(StoreCatalog::k_max_packs));
  for (size_t i = 1; i < row.size(); ++i) {
    EXPECT_GT(row[i].number_of_items, row[i - 1].number_of_items);
    EXPECT_GT(row[i].price, row[i - 1].price);
  }
}

TEST(ShippedStore, LoadsWithPacksAPlayerCanAfford) {
  const auto loaded = StoreCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  expect_sensible_row(loaded->medic_packs());
  expect_sensible_row(loaded->air_strike_packs());
  // A first mission win pays well over a hundred coins: the smallest packs must be in reach.
  EXPECT_LE(loaded->medic_packs().front().price, 100);
  EXPECT_LE(loaded->air_strike_packs().front().price, 150);
  // Armour must cost more than the smallest medic pack.
  EXPECT_GT(loaded->armour_price(), loaded->medic_packs().front().price);
}

// The smallest file that still lets each rule be broken by one edit. Three kits for 140 are
// cheaper each than one for 50, and the _comment key must load although an unknown field inside a
// pack is refused. Lists of name and value pairs in braces become JSON objects.
json valid_store() {
  return {{"_comment", "test file"},
          {"medic_packs", {{{"number_of_items", 1}, {"price", 50}}, {{"number_of_items", 3}, {"price", 140}}}},
          {"air_strike_packs", {{{"number_of_items", 1}, {"price", 100}}}},
          {"armour", {{"price", 900}}}};
}

class StoreFiles : public test::DataFolderTest {
 protected:
  // Fixes the file name so that tests pass only the text. The base call is qualified because this
  // method hides the one it inherits.
  void write(const std::string& text) const { DataFolderTest::write(StoreCatalog::k_file_name, text); }
};

TEST_F(StoreFiles, ValidFileKeepsPacksInOrder) {
  write(valid_store().dump());
  const auto loaded = StoreCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // An assert, because the next two lines index the second pack.
  ASSERT_EQ(loaded->medic_packs().size(), 2u);
  EXPECT_EQ(loaded->medic_packs()[1].number_of_items, 3);
  EXPECT_EQ(loaded->medic_packs()[1].price, 140);
  EXPECT_EQ(loaded->air_strike_packs()[0].price, 100);
  EXPECT_EQ(loaded->armour_price(), 900);
}

TEST_F(StoreFiles, MalformedFilesNameTheFileAndTheField) {
  struct Case {
    const char* name;
    // May be null only when raw is set, since the loop looks at raw first and otherwise calls
    // this.
    std::function<void(json&)> spoil;
    const char* raw;       // used instead of the spoiled JSON when set
    const char* expected;  // part of the error after "data/store.json: "
  };
  // The values sit right at the limits. One kit costs 50, so three may cost at most 150: a price
  // of 151 is refused for its cost per item. A price of 50 for three is refused for being no
  // dearer than the smaller pack.
  const Case cases[] = {
      {"not JSON", nullptr, "{\"medic_packs\": [", ""},
      {"row missing", [](json& j) { j.erase("air_strike_packs"); }, nullptr, "air_strike_packs"},
      {"empty row", [](json& j) { j["medic_packs"] = json::array(); }, nullptr, "medic_packs"},
      {"price as text", [](json& j) { j["medic_packs"][0]["price"] = "50"; }, nullptr, "medic_packs[0].price"},
      {"free pack", [](json& j) { j["medic_packs"][0]["price"] = 0; }, nullptr, "medic_packs[0].price"},
      {"fractional price", [](json& j) { j["air_strike_packs"][0]["price"] = 99.5; }, nullptr,
       "air_strike_packs[0].price"},
      {"empty pack", [](json& j) { j["air_strike_packs"][0]["number_of_items"] = 0; }, nullptr,
       "air_strike_packs[0].number_of_items"},
      {"too many packs",
       [](json& j) {
         // One pack is already there, so n from 2 to 5 makes five. Items and prices keep rising at
         // an even 100 per item, which leaves the number of packs as the only fault.
         for (int n = 2; n <= 5; ++n) j["air_strike_packs"].push_back({{"number_of_items", n}, {"price", 100 * n}});
       },
       nullptr, "air_strike_packs: has 5 packs"},
      {"bigger pack with fewer items", [](json& j) { j["medic_packs"][1]["number_of_items"] = 1; }, nullptr,
       "medic_packs[1].number_of_items"},
      {"bigger pack no dearer", [](json& j) { j["medic_packs"][1]["price"] = 50; }, nullptr,
       "medic_packs[1].price"},
      {"bigger pack dearer per item", [](json& j) { j["medic_packs"][1]["price"] = 151; }, nullptr,
       "medic_packs[1].price: costs more per item"},
      {"misspelt field", [](json& j) { j["medic_packs"][0]["prize"] = 5; }, nullptr, "prize"},
      {"armour without price", [](json& j) { j["armour"] = json::object(); }, nullptr, "armour.price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.raw) {
      write(c.raw);
    } else {
      json file = valid_store();
      c.spoil(file);
      write(file.dump());
    }
    const auto loaded = StoreCatalog::load(dir());
    ASSERT_FALSE(loaded.ok());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // message names the file as data/store.json even though it was read from the test's own
    // folder.
    EXPECT_EQ(loaded.error.rfind("data/store.json: ", 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << loaded.error;
  }
}

TEST_F(StoreFiles, TheGameRefusesToStartOnABadStoreFile) {
  // The other shipped files as they are, so only the store can be at fault.
  for (const auto& entry : fs::directory_iterator(k_shipped)) {
    if (entry.path().extension() == ".json" && entry.path().filename() != StoreCatalog::k_file_name) {
      fs::copy_file(entry.path(), dir() / entry.path().filename());
    }
  }
  // The loop above copies only .json files at the top level and does not descend, so this
  // subfolder needs a recursive copy of its own.
  fs::copy(k_shipped / "house_ads", dir() / "house_ads", fs::copy_options::recursive);
  json file = valid_store();
  file["armour"]["price"] = -1;
  write(file.dump());
  GameCatalogs catalogs(engine());
  // load returns the error as text, and loaded() stays false after a failure.
  const std::string error = catalogs.load(dir());
  EXPECT_NE(error.find("data/store.json: armour.price"), std::string::npos) << error;
  EXPECT_FALSE(catalogs.loaded());

  // The same GameCatalogs object is used again: a failed load must not keep a later one from
  // succeeding.
  write(valid_store().dump());
  EXPECT_EQ(catalogs.load(dir()), "");
  EXPECT_EQ(catalogs.store.armour_price(), 900);
}

// Nothing is written first, so the folder has no store file. The error must still say which file
// was expected.
TEST_F(StoreFiles, MissingFileIsAnError) {
  const auto loaded = StoreCatalog::load(dir());
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find("data/store.json"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace ih
