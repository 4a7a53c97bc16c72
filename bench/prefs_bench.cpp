// The preference store's cost per frame: the end-of-frame commit and in-memory reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefs/sqlite_prefs_store.h"

namespace {

namespace fs = std::filesystem;

/// A temporary profile folder for one benchmark run.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "ih-prefs-bench-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  fs::path file() const { return path_ / "prefs.sqlite3"; }

 private:
  fs::path path_;
};

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  const size_t i = static_cast<size_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(i), samples.end());
  return samples[i];
}

// A busy frame: 30 keys of mixed types written, then committed in one transaction. Only the
// commit is timed; median_us and p99_us are over the single commits of the run.
void BM_PrefsCommit30Keys(benchmark::State& state) {
  BenchDir dir;
  auto store = ih::SqlitePrefsStore::open(dir.file());
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < 30; ++i) keys.push_back("bench_key_" + std::to_string(i));
  std::vector<double> micros;
  int32_t n = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < keys.size(); ++i) {
      switch (i % 3) {
        case 0: store->set_int(keys[i], n + static_cast<int32_t>(i)); break;
        case 1: store->set_float(keys[i], static_cast<float>(n) * 0.25f); break;
        default: store->set_string(keys[i], "loadout-" + std::to_string(n)); break;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    const bool ok = store->commit();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok) {
      state.SkipWithError("commit failed");
      break;
    }
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
    ++n;
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_PrefsCommit30Keys)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Game code reads preferences every frame (coins on the HUD, settings): a lookup in a store
// of ~200 keys.
void BM_PrefsGetInt200Keys(benchmark::State& state) {
  BenchDir dir;
  auto store = ih::SqlitePrefsStore::open(dir.file());
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back("weapon_" + std::to_string(i) + "_upgrade_level");
    store->set_int(keys.back(), i);
  }
  store->commit();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->get_int(keys[i]));
    i = (i + 37) % keys.size();  // stride through the map rather than hit one key
  }
}
BENCHMARK(BM_PrefsGetInt200Keys)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
