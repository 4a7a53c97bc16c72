// The two moments of a mission that make many objects at once, headless, on the game's own
// data and scenes: loading the mission scene "1" (the frame of the switch, which builds the
// map, the player, the HUD and the first wave, and the frame after it, where they all
// start), and a wave of the last mission spawning into a running mission (the call and the
// frame the soldiers start in).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/bootstrap.h"
#include "engine/engine.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/GameManager.h"

namespace ih {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

/// A headless engine with the game's data, sounds and scenes, on a campaign mission.
std::unique_ptr<Engine> game_engine(int mission, std::string& error) {
  auto engine = std::make_unique<Engine>(EngineOptions::quiet());
  error = bootstrap_game(*engine, IRONHOLLOW_DATA_DIR);
  if (!error.empty()) return nullptr;
  GameManager::ModeNum = 0;
  GameManager::level_no = mission;
  return engine;
}

/// The frame that switches to mission "1" (timed) and the frame after it ("next_ms").
void BM_SceneLoadMission(benchmark::State& state) {
  std::string error;
  std::unique_ptr<Engine> engine = game_engine(1, error);
  if (!engine) {
    state.SkipWithError(error.c_str());
    return;
  }
  double next_total = 0;
  for (auto _ : state) {
    engine->scenes().load_scene("1");
    const Clock::time_point began = Clock::now();
    engine->step_frame();
    state.SetIterationTime(seconds_since(began));
    const Clock::time_point next = Clock::now();
    engine->step_frame();
    next_total += seconds_since(next);
    if (engine->scenes().active_scene_name() != "1") {
      state.SkipWithError("the mission scene did not load");
      return;
    }
  }
  state.counters["objects"] = static_cast<double>(engine->object_count());
  state.counters["next_ms"] = next_total * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneLoadMission)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

/// A wave of mission 40 (ten soldiers and two snipers) spawned around the player: the call
/// and the frame the soldiers start in are timed; the wave is removed again between rounds.
void BM_WaveSpawn(benchmark::State& state) {
  std::string error;
  std::unique_ptr<Engine> engine = game_engine(40, error);
  if (!engine || !engine->scenes().load_scene_now("1")) {
    state.SkipWithError(error.empty() ? "the mission scene did not load" : error.c_str());
    return;
  }
  engine->run_frames(5);
  auto* waves = engine->find_object_of_type<EnemyWaveSystem>();
  Object* player = engine->find_with_tag("Player");
  if (!waves || !player) {
    state.SkipWithError("the mission has no wave system or no player");
    return;
  }
  int spawned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const Ref<Object>& soldier : waves->EnemySpawned) destroy(soldier.get());
    engine->step_frame();
    waves->WaveSpawned = 1;  // the second wave: ten soldiers and two snipers
    state.ResumeTiming();
    waves->CheckDistanceAndSpawnEnemyNew(player);
    engine->step_frame();
    spawned = waves->TotalEnemiesSpawned;
  }
  state.counters["soldiers"] = spawned;
  state.counters["per_soldier"] = benchmark::Counter(spawned, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaveSpawn)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ih
