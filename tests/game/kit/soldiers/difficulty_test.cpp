// Difficulty: the shipped easy, normal and hard scale the enemies' accuracy, reaction time and
// damage and nothing else (normal is the soldiers' data as it stands), the enemies of a mission
// follow a change at once while the companions keep theirs, and a broken difficulty file
// names its field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "game/data/game_catalogs.h"
#include "game/kit/soldiers/difficulty_catalog.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/mission/mission_prefabs.h"
#include "game/mission/soldier_difficulty.h"
#include "game/state/player_settings.h"
#include "tests/game/data_folder_fixture.h"

namespace ih {
namespace {

using json = nlohmann::json;
// Read directly by the first two tests. The broken-file test only takes its starting JSON from
// here and writes its variants to the fixture's folder.
const std::filesystem::path k_shipped = IRONHOLLOW_SOURCE_DIR "/data";

/// `t` with the three things a difficulty may change taken from `like`.
SoldierTuning with_difficulty_fields_of(SoldierTuning t, const SoldierTuning& like) {
  // Accuracy counts as one thing but has two fields, near and far. `t` is a copy, so the caller's
  // tuning stays as it was. If a level altered some other field, the result would still hold the
  // base value there and the comparison with the scaled tuning would fail.
  t.accuracy.at_near = like.accuracy.at_near;
  t.accuracy.at_far = like.accuracy.at_far;
  t.sight.first_shot_delay = like.sight.first_shot_delay;
  t.rifle.damage = like.rifle.damage;
  return t;
}

TEST(Difficulty, TheShippedLevelsChangeOnlyAccuracyReactionAndDamage) {
  const auto difficulty = DifficultyCatalog::load(k_shipped);
  ASSERT_TRUE(difficulty.ok()) << difficulty.error;
  const auto soldiers = SoldierCatalog::load(k_shipped);
  ASSERT_TRUE(soldiers.ok()) << soldiers.error;
  // Must be fatal: the fixed indexes 0 to 2 below need all three levels to be there.
  ASSERT_EQ(difficulty->levels().size(), 3u);
  const DifficultyLevel& easy = difficulty->level(0);
  const DifficultyLevel& normal = difficulty->level(1);
  const DifficultyLevel& hard = difficulty->level(2);
  for (const SoldierTuning& base : {soldiers->campaign_assault(), soldiers->assault(), soldiers->sniper()}) {
    // Normal is today's tuning, exactly.
    EXPECT_EQ(normal.apply(base), base);
    for (const DifficultyLevel* level : {&easy, &hard}) {
      SCOPED_TRACE(level->name);
      const SoldierTuning scaled = level->apply(base);
      // Without this, a level whose factors were all 1 would pass the checks up to the end of this
      // loop.
      EXPECT_NE(scaled, base);
      // Apart from its three, every field is as the data has it.
      EXPECT_EQ(with_difficulty_fields_of(base, scaled), scaled);
      // Reaction and damage are plain factors on the base value. Accuracy gets only bounds here,
      // since it is capped at 1 and need not equal a simple product.
      EXPECT_FLOAT_EQ(scaled.sight.first_shot_delay, base.sight.first_shot_delay * level->reaction);
      EXPECT_FLOAT_EQ(scaled.rifle.damage, base.rifle.damage * level->damage);
      EXPECT_LE(scaled.accuracy.at_near, 1.0f);
      EXPECT_LE(scaled.accuracy.at_far, scaled.accuracy.at_near);
    }
    // Easy is kinder and hard harsher, on every count.
    EXPECT_LT(easy.apply(base).accuracy.at_near, base.accuracy.at_near);
    // Reaction runs the other way from the other two: a longer delay before the first shot makes
    // an enemy easier.
    EXPECT_GT(easy.apply(base).sight.first_shot_delay, base.sight.first_shot_delay);
    EXPECT_LT(easy.apply(base).rifle.damage, base.rifle.damage);
    // Strictly greater, so the shipped near accuracy must stay below 1. A base already at the cap
    // could not rise, and this would fail.
    EXPECT_GT(hard.apply(base).accuracy.at_near, base.accuracy.at_near);
    EXPECT_LT(hard.apply(base).sight.first_shot_delay, base.sight.first_shot_delay);
    EXPECT_GT(hard.apply(base).rifle.damage, base.rifle.damage);
  }
  // A chance to hit never passes certainty.
  SoldierTuning sure;
  // Both values are high enough that the hard level must bring them to the cap, so it has to raise
  // the far one by at least 0.15. The two then end up equal, which the near and far order still
  // allows.
  sure.accuracy.at_near = 0.9f;
  sure.accuracy.at_far = 0.85f;
  EXPECT_FLOAT_EQ(hard.apply(sure).accuracy.at_near, 1.0f);
  EXPECT_FLOAT_EQ(hard.apply(sure).accuracy.at_far, 1.0f);
}

TEST(Difficulty, EnemiesFollowAChangeAtOnceAndCompanionsKeepTheirs) {
  Engine engine{EngineOptions::quiet()};
  // The catalogs are loaded before any soldier is created, because the enemy's tuning is compared
  // with them after its first frame.
  ASSERT_EQ(GameCatalogs::of(engine).load(k_shipped), "");
  const SoldierCatalog& soldiers = GameCatalogs::of(engine).soldiers;
  const MissionPrefabs prefabs = make_mission_prefabs();
  Object* enemy = prefabs.EnemyToSpawn.instantiate({0, 0, 0});
  Object* companion = prefabs.PlayersTdm.instantiate({4, 0, 0});
  ASSERT_TRUE(enemy && companion);
  engine.step_frame();
  // The companion does not carry the component at all, so a change of setting cannot reach it that
  // way.
  EXPECT_EQ(companion->get_component<SoldierDifficulty>(), nullptr);
  // A live soldier's tuning is split over two components, sight and accuracy in one and the rifle
  // in the other. Putting it back together lets a single comparison cover all three parts.
  const auto tuning_of = [](Object* o) {
    return SoldierTuning{o->get_component<SoldierAI>()->sight, o->get_component<SoldierAI>()->accuracy,
                         o->get_component<SoldierAttack>()->rifle};
  };
  // The setting has not been touched yet, so this also pins the starting difficulty to one that
  // leaves the data unchanged, as normal does.
  EXPECT_EQ(tuning_of(enemy), soldiers.campaign_assault());
  PlayerSettings::of(engine).set(keys::difficulty, static_cast<int>(Difficulty::Hard));
  // One frame is all the enemy gets to take over the new values; a slower update would fail.
  engine.step_frame();
  EXPECT_EQ(tuning_of(enemy), GameCatalogs::of(engine).difficulty.level(2).apply(soldiers.campaign_assault()));
  EXPECT_EQ(tuning_of(companion), soldiers.companion());
}

class DifficultyFiles : public test::DataFolderTest {};

TEST_F(DifficultyFiles, EachBrokenFileNamesItsField) {
  json shipped;
  std::ifstream(k_shipped / DifficultyCatalog::k_file_name) >> shipped;
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* error;
  };
  // Each case breaks one thing in an otherwise valid file. Indexes count from 0, so erasing entry
  // 2 leaves two levels, and the error texts use the same numbering.
  const Case cases[] = {
      {"two levels", [](json& j) { j["levels"].erase(2); }, "levels: needs at least 3 entries"},
      {"four levels", [](json& j) { j["levels"].push_back(j["levels"][1]); }, "levels: must list exactly three"},
      {"no damage at all", [](json& j) { j["levels"][0]["damage"] = 0; }, "levels[0].damage: must be more than 0"},
      {"misspelt field", [](json& j) { j["levels"][2]["reactoin"] = 1; }, "levels[2].reactoin: unknown field"},
      {"no name", [](json& j) { j["levels"][1]["name"] = ""; }, "levels[1].name:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case. If the edits piled up, the level erased by the first case would
    // be missing from the later ones, and the first fault would hide the others.
    json broken = shipped;
    c.change(broken);
    write(DifficultyCatalog::k_file_name, broken.dump());
    const std::string error = DifficultyCatalog::load(dir()).error;
    const std::string expected = std::string("data/difficulty.json: ") + c.error;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. That is why the last case can stop after the field name and leave the reason open.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace ih
