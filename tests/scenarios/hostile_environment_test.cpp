// The real game in a hostile environment: a disk that fills up and a profile that turns
// read-only while it runs, a store replaced between runs, a data file cut short, a language
// file gone, a house-ads server that trickles, floods, loops and never answers. Each is said
// clearly, the player's data is kept, and where it can, the game goes on.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/Get_Data_From_Server.h"
#include "game/data/game_catalogs.h"
#include "game/state/pref_keys.h"
#include "platform/web/curl_web_client.h"
#include "tests/platform/prefs/prefs_test_support.h"
#include "tests/platform/web/loopback_server.h"
#include "tests/platform/web/short_web_limits.h"
#include "tests/scenarios/game_console_fixture.h"
#include "tools/kill_check/game_process.h"

namespace ih {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using kill_check::GameProcess;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The game on a console pipe, its log in a file.
class Game {
 public:
  Game(const fs::path& profile, const fs::path& log, std::vector<std::string> extra = {})
      : log_(log), process_(IRONHOLLOW_BINARY, args(profile, std::move(extra)), log.string()) {}

  /// Sends one command and returns its answer ("" when none came within 60 s).
  std::string ask(const std::string& command) {
    process_.write(command + "\n");
    return process_.read_line(milliseconds(60'000)).value_or("");
  }
  /// Ends the script; the exit code.
  int finish() { return process_.finish(); }
  std::string log() const { return read_file(log_); }

 private:
  static std::vector<std::string> args(const fs::path& profile, std::vector<std::string> extra) {
    std::vector<std::string> a = {"--headless", "--profile", profile.string(), "--script", "-"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  fs::path log_;
  GameProcess process_;
};

/// Runs a script to its end: the answers and the exit code.
struct ScriptRun {
  std::string out;
  int exit_code;
};
ScriptRun run_script(const fs::path& profile, const fs::path& log, const std::vector<std::string>& lines,
               std::vector<std::string> extra = {}) {
  Game game(profile, log, std::move(extra));
  ScriptRun r;
  for (const std::string& line : lines) r.out += game.ask(line) + "\n";
  r.exit_code = game.finish();
  return r;
}

size_t count(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

/// A small tmpfs of its own (mounting one needs root; without it the tests that need it skip).
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    fs::create_directories(where);
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=1m") == 0) mounted_ = true;
    else why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_; }
  /// Writes a file until the disk is full.
  void fill() {
    std::ofstream filler(where_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  void free_space() { fs::remove(where_ / "filler"); }

 private:
  fs::path where_;
  bool mounted_ = false;
  std::string why_;
};

/// No commit may move the store aside or leave anything of the kind in the profile.
void expect_nothing_moved_aside(const fs::path& profile) {
  for (const auto& e : fs::directory_iterator(profile)) {
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  }
}

// The disk fills up while the game runs: the log says it once, the game plays on, a save
// tried again once there is room keeps everything, and when there never is, the exit code
// says so and the last committed progress stays intact.
TEST(HostileEnvironment, AFullDiskKeepsTheCommittedProgressAndThePlayGoesOn) {
  for (const bool recovers : {true, false}) {
    SCOPED_TRACE(recovers ? "room again before the quit" : "full to the end");
    test::TempDir dir;
    SmallDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.why_not();
    const fs::path profile = dir.path() / "disk" / "profile";
    Game game(profile, dir / "game.log");
    ASSERT_EQ(game.ask("prefs set int total_coins 100"), "ok");
    ASSERT_TRUE(game.ask("frames 1").starts_with("frame "));
    disk.fill();
    EXPECT_EQ(game.ask("prefs set int total_coins 250"), "ok");
    EXPECT_TRUE(game.ask("frames 5").starts_with("frame ")) << "the game goes on";
    EXPECT_EQ(game.ask("prefs get total_coins"), "int 250") << "it plays on what it has";
    if (recovers) {
      disk.free_space();
      EXPECT_TRUE(game.ask("frames 1").starts_with("frame "));
    }
    EXPECT_EQ(game.ask("quit"), "ok");
    EXPECT_EQ(game.finish(), recovers ? 0 : 3);
    EXPECT_EQ(count(game.log(), "progress is not being saved"), 1u) << game.log();
    disk.free_space();
    EXPECT_EQ(run_script(profile, dir / "after.log", {"prefs get total_coins"}).out,
              recovers ? "int 250\n" : "int 100\n");
    expect_nothing_moved_aside(profile);
  }
}

/// The profile folder seen read-only from now on (a read-only bind mount over it): what the
/// game has open stays as it was, nothing new can be written there.
class ReadOnlyView {
 public:
  explicit ReadOnlyView(const fs::path& folder) : folder_(folder) {
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) why_ = std::strerror(errno);
  }
  ~ReadOnlyView() { end(); }
  void end() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  bool holds() const { return mounted_ && why_.empty(); }
  const std::string& why_not() const { return why_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string why_;
};

// The profile turns read-only while the game runs: it plays on, and whatever its quit could
// save is there afterwards, the rest of the committed progress untouched; a later start on the
// read-only profile stops with the folder's name and changes nothing.
TEST(HostileEnvironment, AProfileTurnedReadOnlyWhileTheGameRunsLosesNothingCommitted) {
  test::TempDir dir;
  const fs::path profile = dir / "profile";
  Game game(profile, dir / "game.log");
  ASSERT_EQ(game.ask("prefs set int total_coins 100"), "ok");
  ASSERT_TRUE(game.ask("frames 1").starts_with("frame "));
  ReadOnlyView read_only(profile);
  if (!read_only.holds()) GTEST_SKIP() << "cannot make a read-only view of a folder here: " << read_only.why_not();
  EXPECT_EQ(game.ask("prefs set int total_coins 250"), "ok");
  EXPECT_TRUE(game.ask("frames 5").starts_with("frame ")) << "the game goes on";
  EXPECT_EQ(game.ask("quit"), "ok");
  const int exit_code = game.finish();
  EXPECT_TRUE(exit_code == 0 || exit_code == 3) << exit_code;
  const std::string kept = exit_code == 0 ? "int 250\n" : "int 100\n";

  const ScriptRun later = run_script(profile, dir / "later.log", {"prefs get total_coins"});
  EXPECT_EQ(later.exit_code, 1);
  EXPECT_NE(read_file(dir / "later.log").find("error: cannot use profile folder " + profile.string()), std::string::npos)
      << read_file(dir / "later.log");
  read_only.end();
  EXPECT_EQ(run_script(profile, dir / "after.log", {"prefs get total_coins"}).out, kept);
  expect_nothing_moved_aside(profile);
}

// A store replaced between runs by a folder or by random bytes is moved aside whole, said
// with its new name, and a fresh store starts and saves.
TEST(HostileEnvironment, AStoreReplacedBetweenRunsIsMovedAsideWholeAndAFreshOneSaves) {
  std::mt19937 random(20);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> replace;
    std::function<bool(const fs::path&)> kept;  // the moved thing is what was put there
  } cases[] = {
      {"a folder",
       [](const fs::path& store) {
         fs::create_directory(store);
         std::ofstream(store / "inside") << "mine";
       },
       [](const fs::path& moved) { return fs::is_directory(moved) && read_file(moved / "inside") == "mine"; }},
      {"random bytes", [&](const fs::path& store) { std::ofstream(store, std::ios::binary) << noise; },
       [&](const fs::path& moved) { return read_file(moved) == noise; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path profile = dir / "profile";
    ASSERT_EQ(run_script(profile, dir / "first.log", {"prefs set int total_coins 40", "quit"}).exit_code, 0);
    const fs::path store = profile / "prefs.sqlite3";
    fs::remove(store);
    c.replace(store);

    const ScriptRun second =
        run_script(profile, dir / "second.log", {"prefs get total_coins", "prefs set int total_coins 7", "quit"});
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.out, "absent\nok\nok\n");
    const std::string log = read_file(dir / "second.log");
    EXPECT_NE(log.find("moved it aside to"), std::string::npos) << log;
    std::vector<fs::path> moved;
    for (const auto& e : fs::directory_iterator(profile)) {
      if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) moved.push_back(e.path());
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(c.kept(moved[0]));
    EXPECT_EQ(run_script(profile, dir / "third.log", {"prefs get total_coins"}).out, "int 7\n");
  }
}

/// A data folder that links every entry of the shipped one except those `change` replaces.
fs::path data_copy(const fs::path& where, const std::function<void(const fs::path&)>& change) {
  const fs::path shipped = IRONHOLLOW_SOURCE_DIR "/data";
  fs::create_directories(where / "lang");
  for (const auto& e : fs::directory_iterator(shipped)) {
    if (e.path().filename() != "lang") fs::create_symlink(e.path(), where / e.path().filename());
  }
  for (const auto& e : fs::directory_iterator(shipped / "lang")) {
    fs::create_symlink(e.path(), where / "lang" / e.path().filename());
  }
  change(where);
  return where;
}

// A data file cut short stops the start with a message that names it, and the player's store
// is left exactly as it was.
TEST(HostileEnvironment, ADataFileCutShortStopsTheStartByNameAndTouchesNoProgress) {
  for (const char* file : {"weapons.json", "environments.json", "levels.json", "soldiers.json", "difficulty.json",
                           "store.json", "subtitles.json", "settings.json"}) {
    SCOPED_TRACE(file);
    test::TempDir dir;
    const fs::path profile = dir / "profile";
    ASSERT_EQ(run_script(profile, dir / "first.log", {"prefs set int total_coins 55", "quit"}).exit_code, 0);
    const std::string store_before = read_file(profile / "prefs.sqlite3");
    const fs::path data = data_copy(dir / "data", [&](const fs::path& d) {
      const std::string whole = read_file(d / file);
      fs::remove(d / file);
      std::ofstream(d / file, std::ios::binary) << whole.substr(0, whole.size() / 2);
    });
    const ScriptRun cut = run_script(profile, dir / "cut.log", {"prefs get total_coins"}, {"--data", data.string()});
    EXPECT_EQ(cut.exit_code, 1);
    const std::string log = read_file(dir / "cut.log");
    EXPECT_NE(log.find(std::string("error: data/") + file + ":"), std::string::npos) << log;
    EXPECT_EQ(read_file(profile / "prefs.sqlite3"), store_before);
  }
}

// A language file removed from the data: the start names it, the labels show their keys, and
// the game plays on.
TEST(HostileEnvironment, ARemovedLanguageFileIsNamedAndTheGameGoesOn) {
  test::TempDir dir;
  const fs::path data = data_copy(dir / "data", [](const fs::path& d) { fs::remove(d / "lang" / "de.xml"); });
  const fs::path profile = dir / "profile";
  ASSERT_EQ(run_script(profile, dir / "first.log", {"prefs set int language_selected 4", "quit"}).exit_code, 0);
  const ScriptRun run = run_script(profile, dir / "second.log",
                             {"load main_menu", "frames 3", "text /MenuCanvas/MainMenu/MainPanel/Play/Label", "quit"},
                             {"--data", data.string()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "ok\nframe 4\nPLAY\nok\n");
  const std::string log = read_file(dir / "second.log");
  EXPECT_NE(log.find("error: " + (data / "lang" / "de.xml").string() + ": no such file"), std::string::npos) << log;
}

/// The real web client, noting when each request started and when the game first saw it done.
class TimedWebClient : public WebClient {
 public:
  using Clock = std::chrono::steady_clock;
  struct Timed {
    std::shared_ptr<const WebRequest> request;
    Clock::time_point started;
    std::optional<Clock::time_point> ended;
  };
  explicit TimedWebClient(const WebLimits& limits) : client_(limits) {}

  std::shared_ptr<const WebRequest> get(const std::string& url, WebRequest::Kind kind) override {
    requests_.push_back({client_.get(url, kind), Clock::now(), std::nullopt});
    return requests_.back().request;
  }
  void poll() override {
    client_.poll();
    for (Timed& t : requests_) {
      if (!t.ended && t.request->is_done()) t.ended = Clock::now();
    }
  }
  const std::vector<Timed>& requests() const { return requests_; }
  size_t in_flight() const {
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [](const Timed& t) { return !t.ended; }));
  }

 private:
  CurlWebClient client_;
  std::vector<Timed> requests_;
};

/// The whole game against a house-ads server that answers every address badly: the
/// interstitial list one byte a second, interstitial pictures with garbage, the first icon
/// game's file with a redirect to itself, the second's icon with 100 MB, and a country lookup
/// that accepts and never answers.
class HostileHouseAdsServerTest : public test::GameConsoleTest {
 protected:
  void SetUp() override {
    GameConsoleTest::SetUp();
    const std::string own_id = engine.app().identifier;
    write(own_id + "/links.html", "loop-a-icons,huge-b-icons,\nbomb-c-icons\n");
    write("icons/huge-b.html", "market://details?id=com.other.huge,Huge B");
    write("icons/bomb-c.html", "market://details?id=com.other.bomb,Bomb C");
    server_.emplace(folder_.path(), std::map<std::string, std::string>{
                                        {R"(/inst/inst_links\.html)", "trickle"},
                                        {R"(/inst/\d+\.jpg)", "garbage.jpg"},
                                        {R"(/icons/loop-a\.html)", "loop"},
                                        {R"(/icons/huge-b\.jpg)", "huge_chunks"},
                                        {R"(/icons/bomb-c\.jpg)", "bomb.png"},
                                    });
    HouseAdsSettings& settings = GameCatalogs::of(engine).house_ads;
    settings.use_one_server(server_->url("/"));
    settings.country_lookup = silent_.url("/country.json");
    auto web = std::make_unique<TimedWebClient>(test::short_web_limits());
    web_ = web.get();
    engine.set_web_client(std::move(web));
  }

  void write(const std::string& path, const std::string& text) const {
    fs::create_directories((folder_.path() / path).parent_path());
    std::ofstream(folder_.path() / path, std::ios::binary) << text;
  }

  /// Steps frames, the network running meanwhile, until `done` or `seconds` of wall time.
  bool wall_frames_until(const std::function<bool()>& done, double seconds) {
    const auto begin = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - begin < std::chrono::duration<double>(seconds)) {
      engine.step_frame();
      std::this_thread::sleep_for(milliseconds(5));
    }
    return done();
  }

  test::TempDir folder_;
  test::SilentServer silent_;
  std::optional<test::LoopbackServer> server_;
  TimedWebClient* web_ = nullptr;
};

TEST_F(HostileHouseAdsServerTest, TheGamePlaysOnWhileEveryRequestFailsWithinItsLimitsAndSaysWhy) {
  // Boot to the menu, a mission and back home, all while the requests are still running.
  ASSERT_TRUE(engine.scenes().load_scene_now("boot"));
  engine.run_frames(3);
  ASSERT_EQ(run("send type:preloadingscene yes_consent bool false"), "ok");
  ASSERT_TRUE(frames_until_scene("main_menu"));
  EXPECT_GT(web_->in_flight(), 0u) << "the menu waited for the network";
  ASSERT_EQ(run("send type:main_menu_1 ModeSelected int 0"), "ok");
  ASSERT_TRUE(frames_until_scene("1"));
  run("frames 3");
  ASSERT_EQ(run("send type:game_starter start_the_game"), "ok");
  run("frames 2");
  ASSERT_EQ(run("send type:InGameGUI paused_btn_pressed"), "ok");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "0");
  ASSERT_EQ(run("send type:InGameGUI resume_pressed"), "ok");
  run("frames 2");
  EXPECT_EQ(run("timescale"), "1");
  run("send type:InGameGUI home_btn_pressed");
  ASSERT_TRUE(frames_until_scene("main_menu"));

  // Every request ends, none later than its total timeout (a little slack covers the polling).
  const WebLimits l = test::short_web_limits();
  ASSERT_TRUE(wall_frames_until([&] { return web_->in_flight() == 0; }, l.total_timeout_ms / 1000.0 + 10));
  const auto bound = milliseconds(l.total_timeout_ms + 1500);
  for (const TimedWebClient::Timed& t : web_->requests()) {
    SCOPED_TRACE(t.request->url());
    ASSERT_TRUE(t.ended);
    EXPECT_LT(*t.ended - t.started, bound);
    EXPECT_FALSE(t.request->succeeded() && t.request->kind() == WebRequest::Kind::Picture);
  }
  // The lookup, both reads of the list, a picture, the icon list, two icon files and one icon.
  EXPECT_GE(web_->requests().size(), 8u);

  // No slot holds anything from this server but the two icon games' names and links.
  Get_Data_From_Server* data = engine.find_object_of_type<Get_Data_From_Server>();
  ASSERT_NE(data, nullptr);
  for (const PictureRef& picture : data->Inst_images) EXPECT_FALSE(picture);
  for (const PictureRef& picture : data->native_images) EXPECT_FALSE(picture);
  for (const std::string& link : data->inst_links) EXPECT_EQ(link, "");
  for (const std::string& link : data->top_new_games_links) EXPECT_EQ(link, "");
  EXPECT_EQ(data->native_links[1], "");
  EXPECT_EQ(data->native_names[2], "Huge B");
  EXPECT_EQ(data->NativeGamesDownloaded, 1);

  // The country falls back, and each failure says what it was.
  EXPECT_EQ(run("prefs get which_country"), std::string("string ") + Get_Data_From_Server::k_unknown_country);
  const Log& log = engine.log();
  EXPECT_TRUE(log.contains("country lookup: Timeout was reached; the country is taken as Pakistan"));
  EXPECT_TRUE(log.contains("house ads: interstitial list: Timeout was reached"));
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
    return line.text.starts_with("house ads: " + server_->url("/inst/")) &&
           line.text.ends_with(".jpg: the answer is not a PNG or JPEG picture");
  }));
  EXPECT_TRUE(log.contains("house ads: icon game loop-a-icons: Number of redirects hit maximum amount"));
  EXPECT_TRUE(log.contains("house ads: icon of huge-b-icons: the answer is larger than " +
                           std::to_string(l.max_picture_bytes) + " bytes"));
}

}  // namespace
}  // namespace ih
