// The real game in a hostile environment: a disk that fills up and a profile that turns
// read-only while it runs, a store replaced between runs, a data file cut short, a language
// file gone. Each is said clearly, the player's data is kept, and where it can, the game goes on.
#include <gtest/gtest.h>

#include <sys/mount.h>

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
#include <vector>

#include "tests/platform/prefs/prefs_test_support.h"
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

}  // namespace
}  // namespace ih
