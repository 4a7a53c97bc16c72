// The longest frame while the house-ads data talks to a hostile server: its lists trickle a
// byte a second, its pictures are 100 MB or garbage, and the country lookup never answers.
// Every request runs in the background, so no frame should wait for any of them; the bench
// runs frames until every request has ended (within the client's limits) and reports the
// longest one ("worst_frame_ms") beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/bootstrap.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/data/game_catalogs.h"
#include "platform/web/curl_web_client.h"
#include "tests/platform/web/loopback_server.h"

namespace ih {
namespace {

using Clock = std::chrono::steady_clock;

void BM_FramesUnderAHostileHouseAdsServer(benchmark::State& state) {
  test::LoopbackServer server;
  test::SilentServer silent;
  server.server().Get(R"(/(.*))", [](const httplib::Request& req, httplib::Response& res) {
    // Lists trickle; pictures alternate between 100 MB and garbage.
    const bool picture = req.path.size() > 4 && req.path.substr(req.path.size() - 4) == ".jpg";
    const bool huge = picture && req.path.find("inst") != std::string::npos;
    res.set_redirect(picture ? (huge ? "/hostile/huge_chunks" : "/hostile/garbage.jpg") : "/hostile/trickle");
  });
  for (auto _ : state) {
    EngineOptions options = EngineOptions::quiet();
    Engine engine(std::move(options));
    if (const std::string bad = bootstrap_game(engine, IRONHOLLOW_DATA_DIR); !bad.empty()) {
      state.SkipWithError(bad.c_str());
      return;
    }
    engine.set_web_client(std::make_unique<CurlWebClient>());
    HouseAdsSettings& settings = GameCatalogs::of(engine).house_ads;
    settings.use_one_server(server.url("/"));
    settings.country_lookup = silent.url("/country.json");
    Object& ads = engine.create_object("AdsObject");
    Get_Data_From_Server& data = ads.add_component<Get_Data_From_Server>();
    double worst = 0, total = 0;
    int frames = 0;
    const Clock::time_point begin = Clock::now();
    // The lookup ends at the low-speed cut-off; the pictures and lists before it.
    while (!Prefs::has_key("which_country") && Clock::now() - begin < std::chrono::seconds(30)) {
      const Clock::time_point frame_begin = Clock::now();
      engine.step_frame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frame_begin).count();
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(16) - (Clock::now() - frame_begin));
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    state.counters["frames"] = frames;
    state.counters["seconds_until_all_ended"] = std::chrono::duration<double>(Clock::now() - begin).count();
    state.counters["pictures_stored"] = data.get_inst_image(1) ? 1 : 0;
  }
}
BENCHMARK(BM_FramesUnderAHostileHouseAdsServer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ih
