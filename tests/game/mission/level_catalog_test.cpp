/*
 * Checks LevelCatalog::load in two ways: against the data that ships with the game, and against
 * small levels.json files made on the spot. The shipped-data test asks for a difficulty curve,
 * from a gentle first mission to a heavy fortieth. The other tests start from valid_levels(),
 * change the JSON in memory, write it through the LevelFiles fixture and load the fixture's
 * folder. The write has to come before the load it is meant for. A refused file is judged by its
 * error text, which must start with the file's path and the field at fault.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "tests/game/data_folder_fixture.h"
#include "game/mission/level_catalog.h"

namespace ih {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The macro has to expand to a string literal, because "/data" is joined to it by literal
// concatenation.
const fs::path k_shipped = IRONHOLLOW_SOURCE_DIR "/data";

TEST(ShippedLevels, LoadAndRiseInDifficulty) {
  const auto loaded = LevelCatalog::load(k_shipped);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const LevelCatalog& levels = *loaded;
  // This stops the test if the table is short, because the lines below dereference missions 1 to
  // 40 without a null check.
  ASSERT_GE(levels.count(), LevelCatalog::k_min_missions);
  // Mission numbers run from 1 to count(). Zero, a negative number and count() + 1 must give null
  // rather than read outside the table.
  EXPECT_EQ(levels.mission(0), nullptr);
  EXPECT_EQ(levels.mission(levels.count() + 1), nullptr);
  EXPECT_EQ(levels.mission(-1), nullptr);
  for (int n = 1; n <= levels.count(); ++n) EXPECT_EQ(levels.mission(n)->number, n);

  const MissionLevel& first = *levels.mission(1);
  ASSERT_LE(first.level.NumOfWaves.size(), 2u);
  for (const Waves& w : first.level.NumOfWaves) {
    EXPECT_GE(w.NumOfEnemiesInWave, 2);
    EXPECT_LE(w.NumOfEnemiesInWave, 3);
    EXPECT_EQ(w.NumOfSniperEnemies, 0);
  }
  int previous = 0;
  // Strict growth is asked only between these four samples. Neighbouring missions may dip
  // slightly, so comparing each mission with the one before would be too strict.
  for (const int n : {1, 10, 20, 40}) {
    const int total = levels.mission(n)->total_enemies();
    EXPECT_GT(total, previous) << "mission " << n;
    previous = total;
  }
  const MissionLevel& last = *levels.mission(40);
  EXPECT_GE(last.level.NumOfWaves.size(), 4u);
  int snipers = 0;
  for (const Waves& w : last.level.NumOfWaves) {
    // With at least four waves of 8 or more, the last mission has at least 32 ordinary enemies,
    // and snipers come on top.
    EXPECT_GE(w.NumOfEnemiesInWave, 8);
    snipers += w.NumOfSniperEnemies;
  }
  EXPECT_GT(snipers, 0);
}

/// The smallest valid file: 40 missions of 6 enemies each, which each case then breaks.
json valid_levels() {
  // Array index i holds mission i + 1, so the cases below that edit missions[2] change mission 3.
  json missions = json::array();
  for (int n = 1; n <= LevelCatalog::k_min_missions; ++n) {
    // The total is 2 + 0 in the first wave and 3 + 1 in the second, so snipers add to the wave's
    // enemies. Even missions get a maximum distance of 0, meaning no bound, and odd ones get 40,
    // so both kinds are loaded.
    missions.push_back({{"number", n},
                        {"MinDistEnemiesFromPlayer", 10},
                        {"MaxDistEnemiesFromPlayer", n % 2 == 0 ? 0 : 40},
                        {"waves", {{{"NumOfEnemiesInWave", 2}, {"NumOfSniperEnemies", 0}},
                                   {{"NumOfEnemiesInWave", 3}, {"NumOfSniperEnemies", 1}}}}});
  }
  return {{"_comment", "test file"}, {"missions", missions}};
}

/// The shared data-folder fixture, writing levels.json.
class LevelFiles : public test::DataFolderTest {
 protected:
  // This one-argument write hides the base class's version, so the call inside has to name
  // DataFolderTest or it would not find the two-argument one.
  void write(const std::string& text) const { DataFolderTest::write(LevelCatalog::k_file_name, text); }
};

TEST_F(LevelFiles, ValidFileIndexesByMissionNumberAndKeepsUnboundedMaximum) {
  json file = valid_levels();
  file["missions"][2]["waves"][1]["NumOfSniperEnemies"] = 3;  // 8 enemies; mission 4 dips to 6
  write(file.dump());
  const auto loaded = LevelCatalog::load(dir());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded->count(), LevelCatalog::k_min_missions);
  // One entry more than there are missions lets the mission number serve directly as the index.
  EXPECT_EQ(loaded->missions().size(), static_cast<size_t>(LevelCatalog::k_min_missions) + 1);
  const MissionLevel& third = *loaded->mission(3);
  EXPECT_EQ(third.number, 3);
  ASSERT_EQ(third.level.NumOfWaves.size(), 2u);
  EXPECT_EQ(third.level.NumOfWaves[1].NumOfSniperEnemies, 3);  // file index 2 is mission 3
  EXPECT_EQ(third.total_enemies(), 8);
  EXPECT_TRUE(third.has_max_distance());
  EXPECT_FLOAT_EQ(third.MaxDistEnemiesFromPlayer, 40.0f);
  // Mission 4 is even, so valid_levels() gave it a maximum of 0, which must load as no bound and
  // not as a distance of zero.
  EXPECT_FALSE(loaded->mission(4)->has_max_distance());
  EXPECT_EQ(loaded->mission(0), nullptr);
  EXPECT_EQ(loaded->mission(loaded->count() + 1), nullptr);
}

TEST_F(LevelFiles, SmallDipInDifficultyIsAllowed) {
  json file = valid_levels();  // every mission has 6 enemies
  // Index 5 is mission 6. Its total becomes 1 + 0 + 3 + 0 = 4 after mission 5's 6, exactly the
  // largest fall that is still accepted.
  file["missions"][5]["waves"][1]["NumOfSniperEnemies"] = 0;
  file["missions"][5]["waves"][0]["NumOfEnemiesInWave"] = 1;  // 4: a dip of 2
  write(file.dump());
  const auto loaded = LevelCatalog::load(dir());
  EXPECT_TRUE(loaded.ok()) << loaded.error;
}

TEST_F(LevelFiles, EachBrokenFileGivesAnErrorNamingTheField) {
  // The json& return type matters: without it the lambda would return a copy and the edits would
  // not reach the file.
  const auto mission = [](json& j, int i) -> json& { return j["missions"][i]; };
  // Several cases sit right on a limit. With a minimum distance of 10, a maximum of 15 is still
  // refused because it must exceed 10 + 5. Removing mission 8's second wave leaves 2 enemies after
  // mission 7's 6, a fall of 4 where 2 is allowed.
  const struct {
    const char* what;
    std::function<void(json&)> change;
    const char* error;  // expected after "data/levels.json: "
  } cases[] = {
      {"missing field", [&](json& j) { mission(j, 3)["waves"][0].erase("NumOfEnemiesInWave"); },
       "missions[3].waves[0].NumOfEnemiesInWave: is missing"},
      {"missing band", [&](json& j) { mission(j, 0).erase("MaxDistEnemiesFromPlayer"); },
       "missions[0].MaxDistEnemiesFromPlayer: is missing"},
      {"wrong type", [&](json& j) { mission(j, 1)["waves"][1]["NumOfSniperEnemies"] = "two"; },
       "missions[1].waves[1].NumOfSniperEnemies: must be a whole number"},
      {"fractional enemies", [&](json& j) { mission(j, 1)["waves"][0]["NumOfEnemiesInWave"] = 2.5; },
       "missions[1].waves[0].NumOfEnemiesInWave: must be a whole number"},
      {"no enemies in wave", [&](json& j) { mission(j, 2)["waves"][0]["NumOfEnemiesInWave"] = 0; },
       "missions[2].waves[0].NumOfEnemiesInWave: must be between 1 and 12"},
      {"too many enemies", [&](json& j) { mission(j, 2)["waves"][0]["NumOfEnemiesInWave"] = 13; },
       "missions[2].waves[0].NumOfEnemiesInWave: must be between 1 and 12"},
      {"too many snipers", [&](json& j) { mission(j, 2)["waves"][0]["NumOfSniperEnemies"] = 5; },
       "missions[2].waves[0].NumOfSniperEnemies: must be between 0 and 4"},
      {"gap in numbers", [&](json& j) { mission(j, 4)["number"] = 6; }, "missions[4].number: must be 5"},
      {"numbers from 0", [&](json& j) { mission(j, 0)["number"] = 0; }, "missions[0].number: must be between 1"},
      {"too few missions", [](json& j) { j["missions"].erase(j["missions"].size() - 1); },
       "missions: needs at least 40 entries, has 39"},
      {"max equal to min", [&](json& j) { mission(j, 0)["MaxDistEnemiesFromPlayer"] = 10; },
       "missions[0].MaxDistEnemiesFromPlayer: must be 0 (no bound) or more than MinDistEnemiesFromPlayer + 5"},
      {"band too narrow", [&](json& j) { mission(j, 0)["MaxDistEnemiesFromPlayer"] = 15; },
       "missions[0].MaxDistEnemiesFromPlayer: must be 0 (no bound) or more than"},
      {"max beyond the maps", [&](json& j) { mission(j, 0)["MaxDistEnemiesFromPlayer"] = 81; },
       "missions[0].MaxDistEnemiesFromPlayer: must be between 0 and 80"},
      {"min too close", [&](json& j) { mission(j, 0)["MinDistEnemiesFromPlayer"] = 4; },
       "missions[0].MinDistEnemiesFromPlayer: must be between 5"},
      {"0 waves", [&](json& j) { mission(j, 6)["waves"] = json::array(); },
       "missions[6].waves: needs at least 1 entry"},
      {"9 waves",
       [&](json& j) {
         // Seven copies of the first wave bring mission 7 to 20 enemies, so mission 8's 6 would
         // also break the difficulty rule. The expected text requires the wave count to be
         // reported first.
         json& waves = mission(j, 6)["waves"];
         while (waves.size() < 9) waves.push_back(waves[0]);
       },
       "missions[6].waves: has 9 waves, at most 8"},
      {"difficulty falls", [&](json& j) { mission(j, 7)["waves"].erase(1); },
       "missions[7].waves: total enemies 2 fall more than 2 below mission 7's 6"},
      {"misspelt field", [&](json& j) { mission(j, 0)["wave"] = json::array(); }, "missions[0].wave: unknown field"},
      {"misspelt wave field", [&](json& j) { mission(j, 0)["waves"][0]["NumOfSnipers"] = 1; },
       "missions[0].waves[0].NumOfSnipers: unknown field"},
      {"missions not a list", [](json& j) { j["missions"] = {{"a", 1}}; }, "missions: must be an array"},
      {"not JSON", [](json& j) { j = nullptr; }, "(top level): must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh valid file for each case keeps one case's damage out of the next, so the error can
    // come only from the change under test.
    json broken = valid_levels();
    c.change(broken);
    // The null case is written as the text null, which parses, so it tests the check on the
    // top-level type and not the parser.
    write(broken.dump());
    const auto loaded = LevelCatalog::load(dir());
    EXPECT_FALSE(loaded.ok());
    const std::string expected = std::string("data/levels.json: ") + c.error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // That lets a case give just the first part of a long message.
    EXPECT_EQ(loaded.error.rfind(expected, 0), 0u) << "error: " << loaded.error << "\nwanted it to start: " << expected;
  }
}

TEST_F(LevelFiles, MissingOrUnreadableFileGivesAnError) {
  // Nothing has been written yet in this test, so this load meets a folder without the file.
  EXPECT_NE(LevelCatalog::load(dir()).error.find("data/levels.json"), std::string::npos);
  // The array and object are left open, so the text fails in the parser before any field can be
  // checked.
  write("{ \"missions\": [");
  const auto loaded = LevelCatalog::load(dir());
  EXPECT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error.rfind("data/levels.json", 0), 0u) << loaded.error;
}

}  // namespace
}  // namespace ih
