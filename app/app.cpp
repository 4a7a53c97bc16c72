#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_director.h"
#include "app/bootstrap.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/data_folder.h"
#include "app/local_ads.h"
#include "app/frame_stats_file.h"
#include "app/script_runner.h"
#include "app/stop_signal.h"
#include "app/window_run.h"
#include "engine/engine.h"
#include "engine/ui/arabic_shaping.h"
#include "game/data/game_catalogs.h"
#include "platform/ads/local_ad_network.h"
#include "platform/analytics/json_lines_analytics_sink.h"
#include "platform/prefs/profile.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/web/curl_web_client.h"

namespace ih {

namespace {

constexpr int k_exit_ok = 0;
constexpr int k_exit_failed = 1;
constexpr int k_exit_usage = 2;
constexpr int k_exit_not_saved = 3;

/// Ends the run: the last save decides between the run's own exit code and "not saved".
int finish(Engine& engine, int exit_code) {
  const bool saved = engine.shutdown();
  return !saved && exit_code == k_exit_ok ? k_exit_not_saved : exit_code;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return k_exit_failed;
}

/// A fresh folder under the system's temporary folder, removed again at the end of the run;
/// empty when not wanted or when none could be made.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(bool wanted) {
    if (!wanted) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "ironhollow-demo-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The demo that plays itself: headless as fast as the machine goes, or in a window in real time.
int run_autoplay(Engine& engine, Console& console, const AppOptions& options, bool windowed) {
  AutoplayDirector director(options.autoplay_missions, std::cout);
  engine.add_input_feeder([&](InputState& input) { director.step(engine, input); });
  const auto started = std::chrono::steady_clock::now();
  bool ran = false;
  if (windowed) {
    const WindowRunOutcome outcome = run_in_window(engine, console, options, nullptr);
    ran = outcome.opened;
    if (!ran) std::fprintf(stderr, "no window could be opened (%s); playing headless\n", outcome.error.c_str());
  }
  if (!ran) {
    // Headless, the demo runs at 30 frames a second of game time: the physics keeps its own
    // fixed steps, and the frames between them cost half as much.
    engine.set_clock(std::make_unique<FixedFrameClock>(1.0 / 30.0));
    // A long run (the soak) is ended by a signal and still quits the ordinary way.
    catch_stop_signals();
    while (!director.finished() && !engine.app().quit_requested()) {
      engine.step_frame();
      if (stop_signalled()) director.stop(engine);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  director.print_summary(engine, wall);
  return director.succeeded() ? k_exit_ok : k_exit_failed;
}

/// The end of every run that played: the statistics written, the preferences committed.
int finish_run(Engine& engine, FrameStatsFile& stats_file, int exit_code) {
  if (!stats_file.write(engine.frame_stats()) && exit_code == k_exit_ok) exit_code = k_exit_failed;
  return finish(engine, exit_code);
}

}  // namespace

int run_app(int argc, char** argv) {
  const std::string_view program = argc > 0 ? argv[0] : "ironhollow";
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const CommandLineResult parsed = parse_command_line(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "error: %s\n(try %.*s --help)\n", parsed.error.c_str(),
                 static_cast<int>(program.size()), program.data());
    return k_exit_usage;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(command_line_help(program).c_str(), stdout);
    return k_exit_ok;
  }

  const DataFolderResult data = find_data_folder(options.data, running_executable(program));
  if (!data.error.empty()) return fail(data.error);

  // Open the script before the profile, so a mistyped file name changes nothing on disk.
  std::ifstream script_file;
  std::istream* script = nullptr;
  if (options.script) {
    if (*options.script == "-") {
      script = &std::cin;
    } else {
      std::error_code ignored;
      if (std::filesystem::is_directory(*options.script, ignored)) {
        return fail("cannot read script " + *options.script + ": it is a folder");
      }
      script_file.open(*options.script);
      if (!script_file) return fail("cannot read script " + *options.script);
      script = &script_file;
    }
  }

  FrameStatsFile stats_file(options.frame_stats);
  if (!stats_file.usable()) return fail("cannot write frame statistics to " + stats_file.path());

  // The demo plays on a profile of its own unless one is named, so a player's coins and
  // unlocked missions are never touched by it.
  const TemporaryFolder demo_profile(options.autoplay && !options.profile);
  const std::filesystem::path profile =
      demo_profile.path().empty() ? default_profile_dir(options.profile) : demo_profile.path();
  if (const std::string problem = prepare_profile_dir(profile); !problem.empty()) {
    return fail(problem);
  }
  std::unique_ptr<PrefsStore> prefs = SqlitePrefsStore::open(profile / "prefs.sqlite3");
  if (!prefs) return fail("cannot open the preference store in " + profile.string());

  EngineOptions engine_options;
  engine_options.seed = options.seed;
  engine_options.development_build = options.development_build;
  engine_options.prefs = std::move(prefs);
  engine_options.echo_log = !options.quiet;
  Engine engine(std::move(engine_options));
  // Real web requests and analytics kept in the profile, in a window and headless alike.
  auto web = std::make_unique<CurlWebClient>();
  CurlWebClient& web_client = *web;
  engine.set_web_client(std::move(web));
  auto analytics = std::make_unique<JsonLinesAnalyticsSink>(profile / JsonLinesAnalyticsSink::k_file_name, engine.log());
  JsonLinesAnalyticsSink& analytics_sink = *analytics;
  engine.set_analytics_sink(std::move(analytics));
  if (const std::string bad = bootstrap_game(engine, data.folder); !bad.empty()) return fail(bad);
  HouseAdsSettings& house_ads = GameCatalogs::of(engine).house_ads;
  if (options.house_ads_server) house_ads.use_one_server(*options.house_ads_server);
  analytics_sink.set_collector(house_ads.analytics_collector, &web_client);
  engine.service<ArabicShaping>().shape = BidiText::join_arabic;
  const bool display = SdlWindow::display_available();
  const bool windowed = wants_window(options, display);
  // In a window the player watches (and skips) the ads; the demo and headless runs see each
  // one for zero frames, the demo's as watched to the end.
  LocalAdNetwork& ads = install_local_ad_network(engine, windowed);
  if (options.autoplay) ads.set_policy(AdPolicy::Finish);
  if (!engine.scenes().load_scene_now("boot")) return fail("the boot scene is missing");

  Console console(engine);
  if (options.autoplay) return finish_run(engine, stats_file, run_autoplay(engine, console, options, windowed));
  if (windowed) {
    // A window opens on the game from its boot scene, or on the scene --scene names.
    if (!script && options.window_scene != "boot" && !engine.scenes().load_scene_now(options.window_scene)) {
      return fail("there is no scene \"" + options.window_scene + "\"");
    }
    const WindowRunOutcome outcome = run_in_window(engine, console, options, script);
    if (outcome.opened) return finish_run(engine, stats_file, outcome.exit_code);
    if (options.display != DisplayMode::Auto) {
      engine.shutdown();
      return fail("cannot open a window: " + outcome.error);
    }
    std::fprintf(stderr, "no window could be opened (%s); running headless\n", outcome.error.c_str());
    ads.set_on_screen(false);
    if (!script) engine.scenes().load_scene_now("boot");
  } else if (options.screenshot_after) {
    std::fprintf(stderr, "error: --screenshot-after needs a window, and %s; running headless\n",
                 display ? "--headless was given" : "there is no display");
  }
  if (script) {
    run_script(console, *script, std::cout);
  } else {
    // The headless demo: the same as a script of `frames N` and `state`.
    std::cout << console.execute("frames " + std::to_string(options.frames)) << '\n'
              << console.execute("state") << '\n';
    std::cout.flush();
  }
  return finish_run(engine, stats_file, k_exit_ok);
}

}  // namespace ih
