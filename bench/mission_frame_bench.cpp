// One frame of a campaign mission, headless: the mission's components (mission set-up, the
// wave system, the mission manager and its HUD), the player with the weapon catalogue and a
// wave of attacking soldiers on map 1, with the physics step. Sized 10, 40, 160 and 640
// soldiers to show how the frame grows; 40 is the mission's target. The counters give the
// cost per soldier and the frame's CPU time over the 40-soldier frame's of the same run
// ("vs_40": 16 at 640 is a frame that grows just as fast as the soldiers).
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "engine/engine.h"
#include "game/data/game_catalogs.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_layers.h"
#include "game/kit/map_builder.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/game_starter.h"
#include "game/mission/mission_prefabs.h"
#include "game/mission/mission_wiring.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih {
namespace {

/// CPU time of this thread: on a machine shared with other work, the wall clock also counts
/// the time the benchmark waited for a core.
double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The measured runs of one soldier count: the library first calls a benchmark with fewer
/// iterations to size it, and those short runs see an earlier, calmer stretch of the mission.
struct MeasuredRuns {
  benchmark::IterationCount iterations = 0;  // of the longest runs so far, the measured ones
  double frame_sum = 0;
  int runs = 0;
  void add(benchmark::IterationCount n, double frame) {
    if (n > iterations) *this = MeasuredRuns{n};
    if (n == iterations) {
      frame_sum += frame;
      ++runs;
    }
  }
  double mean_frame() const { return frame_sum / runs; }
};

/// Per soldier count, its measured runs in this process, so a later size can be compared
/// with the 40-soldier one.
std::map<int, MeasuredRuns>& measured_runs() {
  static std::map<int, MeasuredRuns> runs;
  return runs;
}

struct BenchMission {
  std::unique_ptr<Engine> engine;
  EnemyWaveSystem* waves = nullptr;
  int alive = 0;
};

/// Map 1 with `soldiers` enemy points (the map's own, several to a point, a step apart), a
/// mission of one wave that fills them all, started and played for five seconds so the
/// soldiers have found the player. Every frame carries exactly one physics step.
BenchMission open_mission(int soldiers) {
  BenchMission m;
  EngineOptions options = EngineOptions::quiet();
  options.clock = std::make_unique<FixedFrameClock>(0.02);
  m.engine = std::make_unique<Engine>(std::move(options));
  Engine& engine = *m.engine;
  if (!bootstrap_game(engine, IRONHOLLOW_DATA_DIR).empty()) return m;
  GameCatalogs& data = GameCatalogs::of(engine);
  const MapSpec& map = *data.environments.find(1);
  // The player must outlast the measurement: the soldiers fire at him all along.
  Prefs::set(keys::PlayerArmour, 1e9f);

  {
    CreationBatch batch(engine);
    Object& manager_object = engine.create_object("GameManager");
    GameManager& manager = manager_object.add_component<GameManager>();
    InGameGUI& gui = manager_object.add_component<InGameGUI>();
    game_starter& starter = engine.create_object("GameStarter").add_component<game_starter>();
    EnemyWaveSystem& waves = engine.create_object("EnemyWaveSystem").add_component<EnemyWaveSystem>();
    m.waves = &waves;

    BuiltMap built = MapBuilder::build(engine, map, nullptr, false);
    Env env;
    const auto& points = map.campaign_enemy;
    for (int i = 0; i < soldiers; ++i) {
      const SpawnPoint& p = points[static_cast<size_t>(i) % points.size()];
      const float step = static_cast<float>(static_cast<size_t>(i) / points.size()) * 1.2f;
      Object& marker = engine.create_object("Point" + std::to_string(i), &built.root->transform());
      marker.transform().set_position(p.position + Vec3(step, 0, 0));
      env.SpawiningPoints.emplace_back(&marker);
    }
    env.ifScniperAllowed = false;
    starter.Environments.push_back(built.root);
    starter.EnvironmentsSPawningpoints.push_back(env);

    Object& player = make_player(engine, map.campaign_player.front().position, &data.weapons);
    FpsPlayer& fps = *player.get_component_in_children<FpsPlayer>(true);
    fps.game_object().set_active(false);

    connect_mission({manager, gui, starter, waves}, player, fps, make_mission_prefabs());
    waves.MyLevels = {LEVELS{}, LEVELS{{Waves{soldiers, 0}}}};
    waves.MinDistEnemiesFromPlayer = {0, 0};
    waves.MaxDistEnemiesFromPlayer = {0, 0};
  }
  // Set-up put the player on one of the soldiers' points; the mission starts from his own.
  if (Object* player = engine.find_with_tag("Player")) {
    player->transform().set_position(map.campaign_player.front().position);
  }
  if (game_starter* starter = engine.find_object_of_type<game_starter>()) starter->start_the_game();
  for (Soldier* s : engine.find_objects_of_type<Soldier>()) {
    s->max_hit_points = s->hit_points = 1e9f;  // nobody falls while it is measured
  }
  engine.run_frames(250);
  m.alive = static_cast<int>(engine.find_objects_of_type<Soldier>().size());
  return m;
}

void BM_MissionFrame(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  BenchMission m = open_mission(size);
  if (!m.waves) {
    state.SkipWithError("no game data");
    return;
  }
  const double began = cpu_seconds();
  for (auto _ : state) m.engine->step_frame();
  const double frame = (cpu_seconds() - began) / static_cast<double>(state.iterations());
  measured_runs()[size].add(state.iterations(), frame);
  state.counters["soldiers"] = m.alive;
  state.counters["attacking"] = static_cast<double>(m.waves->GiveAttackingEnemies().size());
  // Seconds of the frame per soldier in it.
  state.counters["per_soldier"] = m.alive > 0 ? frame / m.alive : 0.0;
  if (const auto forty = measured_runs().find(40); forty != measured_runs().end() && size != 40) {
    state.counters["vs_40"] = frame / forty->second.mean_frame();
  }
}
BENCHMARK(BM_MissionFrame)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Arg(640)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ih
