// Whole missions on the shipped maps and levels: a campaign won by killing every soldier
// through the kit's damage, a determinism check over a scripted mission, and the environment
// check that keeps team deathmatch from waiting for points that do not exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/kit/environment_catalog.h"
#include "game/state/pref_keys.h"
#include "tests/game/mission/mission_fixture.h"

namespace ih::test {
namespace {

// ---- A campaign won through the kit's damage --------------------------------------------------------

/// Parameters: the map number and the mission number.
class CampaignWinTest : public MissionFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CampaignWinTest, KillingEverySoldierWinsTheMission) {
  const auto [map, level] = GetParam();
  GameManager::level_no = level;
  Prefs::set(keys::PlayerLives, 50);  // stray enemy fire must not end the mission early
  open_shipped_mission(map);
  const MissionLevel* mission = GameCatalogs::of(engine).levels.mission(level);
  ASSERT_NE(mission, nullptr);
  starter->start_the_game();
  engine.step_frame();  // the manager zeroes the counters before its first frame

  int spawned = waves->TotalEnemiesSpawned;
  ASSERT_GT(spawned, 0);
  for (int guard = 0; guard < 1000 && !gui->is_game_ended; ++guard) {
    const std::vector<Soldier*> alive = live_enemies();
    ASSERT_FALSE(alive.empty()) << "a wave is alive in name only";
    const int wave_before = waves->WaveSpawned;
    shoot_dead(*alive.front());
    if (waves->WaveSpawned != wave_before) spawned += waves->TotalEnemiesSpawned;
    run_seconds(0.1);
  }
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
  EXPECT_EQ(waves->WaveSpawned, static_cast<int>(mission->level.NumOfWaves.size()));
  EXPECT_EQ(GameManager::soldier_killed, spawned);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, spawned);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, CampaignWinTest,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(1, 40)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Map" + std::to_string(std::get<0>(info.param)) + "Mission" +
                                  std::to_string(std::get<1>(info.param));
                         });

// ---- Determinism ------------------------------------------------------------------------------------

/// FNV-1a over the bytes of what a mission leaves behind.
class OutcomeHash {
 public:
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  void add(int v) { add(&v, sizeof v); }
  void add(float v) { add(&v, sizeof v); }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 1469598103934665603ull;
};

/// A campaign mission played for 20 s with scripted input (walk, turn, fire, aim) and a
/// scripted kill every 2.5 s; returns the hash of where everything ended up.
uint64_t play_scripted_mission(uint32_t seed) {
  MissionRig rig(seed);
  GameManager::level_no = 25;
  Prefs::set(keys::PlayerLives, 5);
  rig.open_shipped_mission(1);
  if (!rig.starter) return 0;
  rig.starter->start_the_game();
  InputState& in = rig.engine.input();
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const int phase = (frame / 90) % 4;
    phase == 0 ? in.press(KeyCode::W) : in.release(KeyCode::W);
    phase == 2 ? in.press(KeyCode::D) : in.release(KeyCode::D);
    in.set_axis("Mouse X", phase == 1 ? 2.0f : 0.0f);
    (frame % 40) < 8 ? in.press(KeyCode::Mouse0) : in.release(KeyCode::Mouse0);
    phase == 3 ? in.press(KeyCode::Mouse1) : in.release(KeyCode::Mouse1);
    if (frame % 150 == 149) {
      const std::vector<Soldier*> alive = rig.live_enemies();
      if (!alive.empty()) rig.shoot_dead(*alive.front());
    }
    rig.engine.step_frame();
  }
  OutcomeHash h;
  h.add(GameManager::soldier_killed);
  h.add(GameManager::player_killed);
  h.add(GameManager::head_shot_count);
  h.add(rig.waves->WaveSpawned);
  h.add(rig.waves->TotalEnemiesSpawned);
  h.add(rig.starter->PlayerSpawnedPoint);
  h.add(rig.fps->MyLifes);
  h.add(rig.fps->hit_points());
  h.add(rig.player->transform().position());
  h.add(rig.gui->is_game_ended ? 1 : 0);
  for (Soldier* s : rig.engine.find_objects_of_type<Soldier>()) {
    h.add(s->transform().position());
    h.add(s->hit_points);
  }
  return h.value();
}

TEST(MissionDeterminismTest, AFixedSeedAndScriptedInputGiveTheSameOutcomeEveryRun) {
  const uint64_t first = play_scripted_mission(1234);
  const uint64_t second = play_scripted_mission(1234);
  EXPECT_EQ(first, second);
  // The hash does see the mission: another seed places the player and the waves elsewhere.
  EXPECT_NE(first, play_scripted_mission(4321));
}

// ---- The environment check --------------------------------------------------------------------------

TEST(EnvironmentCheckTest, TeamDeathmatchEnemyPointsMustStandOnFourDistinctPlaces) {
  std::ifstream in(IRONHOLLOW_SOURCE_DIR "/data/environments.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  const auto dir = std::filesystem::temp_directory_path() / ("ih_env_check_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto load_with = [&](const nlohmann::json& points) {
    nlohmann::json copy = doc;
    copy["maps"][0]["spawns"]["tdm_enemy"] = points;
    std::ofstream(dir / "environments.json", std::ios::trunc) << copy.dump(1);
    return EnvironmentCatalog::load(dir);
  };
  const nlohmann::json original = doc["maps"][0]["spawns"]["tdm_enemy"];
  ASSERT_GE(original.size(), 2u);

  nlohmann::json doubled = nlohmann::json::array();
  for (int i = 0; i < 4; ++i) doubled.push_back(original[static_cast<size_t>(i % 2)]);
  const auto two_places = load_with(doubled);
  EXPECT_FALSE(two_places);
  EXPECT_NE(two_places.error.find("tdm_enemy"), std::string::npos) << two_places.error;
  EXPECT_NE(two_places.error.find("2 distinct places"), std::string::npos) << two_places.error;

  const auto shipped = load_with(original);
  EXPECT_TRUE(shipped) << shipped.error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ih::test
