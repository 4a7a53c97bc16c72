// Boot to an interactive main menu, headless: a new engine on a SQLite profile, the game data,
// the boot scene, the consent answer, the held load of the menu and the menu's first frame.
// The frames spent holding the finished load while the boot screen's reveal plays are timed
// apart ("held_ms") and left out of the measured time, which is what the 100 ms budget counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/bootstrap.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/menus/preloadingscene.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace ih {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int k_frame_limit = 10000;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

/// range(0): 1 for a first start (fresh profile, the consent dialog answered), 0 for a later
/// start (the answer is stored).
void BM_BootToMainMenu(benchmark::State& state) {
  const bool first_start = state.range(0) == 1;
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("ironhollow_boot_bench_" + std::to_string(first_start));
  std::filesystem::remove_all(profile);
  std::filesystem::create_directories(profile);
  double held_total = 0;
  double work_total = 0;
  int held_frames = 0;
  for (auto _ : state) {
    if (first_start) std::filesystem::remove(profile / "prefs.sqlite3");
    const Clock::time_point begin = Clock::now();
    EngineOptions options = EngineOptions::quiet();
    options.prefs = SqlitePrefsStore::open(profile / "prefs.sqlite3");
    Engine engine(std::move(options));
    if (const std::string bad = bootstrap_game(engine, IRONHOLLOW_DATA_DIR); !bad.empty()) {
      state.SkipWithError(bad.c_str());
      return;
    }
    engine.scenes().load_scene_now("boot");
    engine.step_frame();
    auto* boot = engine.find_object_of_type<preloadingscene>();
    if (!boot || !boot->asyncOperation) {
      state.SkipWithError("the boot scene did not start loading the menu");
      return;
    }
    if (Object* dialog = boot->dialog.get(); dialog && dialog->active_self()) {
      boot->yes_consent(true);
    }
    const std::shared_ptr<AsyncOperation> load = boot->asyncOperation;
    // Loading steps are work; once loaded, the frames waiting for the reveal are not.
    for (int i = 0; i < k_frame_limit && load->progress() < 0.9f; ++i) engine.step_frame();
    double work = ms_since(begin);
    const Clock::time_point held_begin = Clock::now();
    int held = 0;
    while (!load->allow_scene_activation() && held < k_frame_limit) {
      engine.step_frame();
      ++held;
    }
    held_total += ms_since(held_begin);
    held_frames = held;
    const Clock::time_point menu_begin = Clock::now();
    for (int i = 0; i < k_frame_limit && engine.scenes().active_scene_name() != "main_menu"; ++i) {
      engine.step_frame();
    }
    if (engine.scenes().active_scene_name() != "main_menu") {
      state.SkipWithError("the main menu never took over");
      return;
    }
    engine.step_frame();  // the menu's first frame: its start-up has run, its buttons answer
    work += ms_since(menu_begin);
    work_total += work;
    state.SetIterationTime(work / 1000.0);
    engine.shutdown();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["held_ms"] = held_total / n;
  state.counters["held_frames"] = held_frames;
  state.counters["work_ms"] = work_total / n;
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_BootToMainMenu)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ih
