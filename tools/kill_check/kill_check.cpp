// ironhollow_kill_check: runs the game writing progress and kills it (SIGKILL) at random
// moments, then reopens its preference store and checks that no committed progress was lost
// or torn. Two writers: a console script that earns, buys and unlocks every frame, and the
// autoplay demo playing missions.
//
//   ironhollow_kill_check --game PATH [--kills N] [--writer console|autoplay] [--seed S]
//
// Console writer: every frame writes one step, a purchase's coins and kit count and the
// unlocked level together with the step's number; `frames 1` acknowledges its commit. After a
// kill, the store must hold a whole step, at or after the last acknowledged one. Autoplay:
// the unlocked level never falls below the last one the demo printed. Both: the store opens
// and nothing is moved aside.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "tools/kill_check/game_process.h"

namespace ih::kill_check {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* k_step_key = "kill_check_step";
constexpr milliseconds k_answer_limit{60'000};

struct Options {
  std::string game;
  int kills = 50;
  bool autoplay = false;
  uint32_t seed = 1;
  bool verbose = false;
};

/// What one step of the console writer leaves in the store.
struct Progress {
  int step = 0;
  int coins = 0;
  int kits = 0;
  int level = 0;
  bool operator==(const Progress&) const = default;
};

std::string describe(const Progress& p) {
  return "step " + std::to_string(p.step) + " (coins " + std::to_string(p.coins) + ", kits " +
         std::to_string(p.kits) + ", level " + std::to_string(p.level) + ")";
}

/// The step after `p`: coins earned, now and then a kit bought with them or a level unlocked.
Progress next_step(const Progress& p, std::mt19937& random) {
  Progress n = p;
  ++n.step;
  n.coins += static_cast<int>(random() % 200);
  constexpr int k_kit_price = 150;
  if (random() % 3 == 0 && n.coins >= k_kit_price) {
    n.coins -= k_kit_price;
    n.kits += 1;
  }
  if (random() % 10 == 0) n.level += 1;
  return n;
}

std::string step_lines(const Progress& p) {
  return "prefs set int total_coins " + std::to_string(p.coins) + "\nprefs set int medic_pack_count " +
         std::to_string(p.kits) + "\nprefs set int levels_unlocked " + std::to_string(p.level) +
         "\nprefs set int " + k_step_key + " " + std::to_string(p.step) + "\nframes 1\n";
}

/// The files of the profile that are not the store and its own log and index.
std::vector<std::string> strangers(const fs::path& profile) {
  std::vector<std::string> out;
  for (const fs::directory_entry& e : fs::directory_iterator(profile)) {
    const std::string name = e.path().filename().string();
    if (name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm") continue;
    if (name == "analytics.jsonl") continue;  // the game's own event log
    out.push_back(name);
  }
  return out;
}

/// The store as the next start finds it; null (with `problem` set) when it does not open or
/// something was moved aside.
std::unique_ptr<SqlitePrefsStore> reopen(const fs::path& profile, std::string& problem) {
  for (const std::string& name : strangers(profile)) problem += "found " + name + " in the profile; ";
  std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::open(profile / "prefs.sqlite3");
  if (!store) problem += "the store does not open; ";
  for (const std::string& name : strangers(profile)) problem += "opening left " + name + "; ";
  if (!problem.empty()) return nullptr;
  return store;
}

/// N from a line holding "levels unlocked N", else 0.
int level_printed(const std::string& line) {
  constexpr std::string_view k_marker = "levels unlocked ";
  const size_t at = line.find(k_marker);
  if (at == std::string::npos) return 0;
  return std::atoi(line.c_str() + at + k_marker.size());
}

class KillCheck {
 public:
  explicit KillCheck(const Options& options) : options_(options), random_(options.seed) {
    char pattern[] = "/tmp/ironhollow-kill-check-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    profile_ = root_ / "profile";
    fs::create_directories(profile_);
  }
  ~KillCheck() {
    std::error_code ignored;
    if (violations_ == 0) fs::remove_all(root_, ignored);
  }

  int run() {
    history_.push_back(Progress{});
    for (int kill = 1; kill <= options_.kills; ++kill) {
      if (!(options_.autoplay ? autoplay_round(kill) : console_round(kill))) break;
    }
    std::printf("kill check (%s writer): %d kills, %lld steps acknowledged, %d demo steps failed, %d violations%s\n",
                options_.autoplay ? "autoplay" : "console", kills_done_, acknowledged_total_, demo_failures_, violations_,
                violations_ ? (", profile kept in " + root_.string()).c_str() : "");
    return violations_ == 0 && kills_done_ == options_.kills ? 0 : 1;
  }

 private:
  void violation(int kill, const std::string& what) {
    ++violations_;
    std::printf("kill %d: VIOLATION: %s\n", kill, what.c_str());
    std::fflush(stdout);
  }

  std::unique_ptr<GameProcess> start(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--quiet", "--profile", profile_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto game = std::make_unique<GameProcess>(options_.game, args, (root_ / "game.log").string());
    if (!game->running()) std::printf("cannot start %s\n", options_.game.c_str());
    return game;
  }

  /// Sleeps up to `max_us` microseconds, so the kill lands anywhere in a frame and its commit.
  void jitter(int max_us) { std::this_thread::sleep_for(std::chrono::microseconds(random_() % max_us)); }

  bool console_round(int kill) {
    std::unique_ptr<GameProcess> game = start({"--script", "-"});
    if (!game->running()) return false;
    Progress acknowledged = history_.back();
    // Now and then the kill comes while the game is still starting and opening its store.
    const bool early = random_() % 8 == 0;
    const int steps = early ? 0 : 1 + static_cast<int>(random_() % 120);
    for (int i = 0; i < steps; ++i) {
      const Progress next = next_step(history_.back(), random_);
      history_.push_back(next);
      game->write(step_lines(next));
      for (int answer = 0; answer < 5; ++answer) {
        const std::optional<std::string> line = game->read_line(k_answer_limit);
        const bool last = answer == 4;
        if (!line || (last ? !line->starts_with("frame ") : *line != "ok")) {
          violation(kill, "the game answered " + (line ? "\"" + *line + "\"" : std::string("nothing")) +
                              " to " + describe(next));
          return false;
        }
      }
      acknowledged = next;
      ++acknowledged_total_;
    }
    // One more step in flight as the kill comes.
    if (!early) {
      history_.push_back(next_step(history_.back(), random_));
      game->write(step_lines(history_.back()));
    }
    jitter(early ? 300'000 : 3000);
    game->kill_now();
    ++kills_done_;
    return check_console_store(kill, acknowledged);
  }

  bool check_console_store(int kill, const Progress& acknowledged) {
    std::string problem;
    std::unique_ptr<SqlitePrefsStore> store = reopen(profile_, problem);
    if (!store) {
      violation(kill, problem);
      return false;
    }
    Progress found;
    found.step = store->get_int(k_step_key);
    found.coins = store->get_int("total_coins");
    found.kits = store->get_int("medic_pack_count");
    found.level = store->get_int("levels_unlocked");
    const bool any_step = store->has_key(k_step_key);
    if (found.step < acknowledged.step) {
      violation(kill, "lost progress: found " + describe(found) + ", acknowledged " + describe(acknowledged));
      return false;
    }
    if (found.step >= static_cast<int>(history_.size())) {
      violation(kill, "found " + describe(found) + ", never written");
      return false;
    }
    const Progress& written = history_[static_cast<size_t>(found.step)];
    if (any_step && found != written) {
      violation(kill, "torn frame: found " + describe(found) + ", written as " + describe(written));
      return false;
    }
    if (options_.verbose) std::printf("kill %d: %s\n", kill, describe(found).c_str());
    // The next round goes on from what the store holds.
    history_.resize(static_cast<size_t>(found.step) + 1);
    return true;
  }

  bool autoplay_round(int kill) {
    std::unique_ptr<GameProcess> game = start({"--autoplay", "--missions", "1000000", "--seed",
                                               std::to_string(random_())});
    if (!game->running()) return false;
    // The demo prints the unlocked level as it picks the campaign: the frames before have
    // been committed by then.
    const auto until = std::chrono::steady_clock::now() + milliseconds(200 + random_() % 6000);
    while (std::chrono::steady_clock::now() < until) {
      const auto left = std::chrono::duration_cast<milliseconds>(until - std::chrono::steady_clock::now());
      const std::optional<std::string> line = game->read_line(std::max(left, milliseconds(1)));
      if (line) level_seen_ = std::max(level_seen_, level_printed(*line));
      // The bot stuck on a mission is no loss of progress: counted, and the store still checked.
      if (line && line->find("FAILED") != std::string::npos) {
        ++demo_failures_;
        if (options_.verbose) std::printf("kill %d: the demo failed a step: %s\n", kill, line->c_str());
        break;
      }
    }
    jitter(3000);
    game->kill_now();
    ++kills_done_;
    std::string problem;
    std::unique_ptr<SqlitePrefsStore> store = reopen(profile_, problem);
    if (!store) {
      violation(kill, problem);
      return false;
    }
    const int level = store->get_int("levels_unlocked");
    if (level < level_seen_) {
      violation(kill, "levels unlocked fell to " + std::to_string(level) + " from " + std::to_string(level_seen_));
      return false;
    }
    if (options_.verbose) std::printf("kill %d: levels unlocked %d\n", kill, level);
    return true;
  }

  Options options_;
  std::mt19937 random_;
  fs::path root_;
  fs::path profile_;
  std::vector<Progress> history_;  // every step written, by number, up to the last one sent
  int kills_done_ = 0;
  long long acknowledged_total_ = 0;
  int violations_ = 0;
  int demo_failures_ = 0;
  int level_seen_ = 0;
};

int usage(const char* why) {
  std::fprintf(stderr, "%s\nusage: ironhollow_kill_check --game PATH [--kills N] [--writer console|autoplay] "
               "[--seed S] [--verbose]\n", why);
  return 2;
}

}  // namespace
}  // namespace ih::kill_check

int main(int argc, char** argv) {
  using namespace ih::kill_check;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--game" && has_value) options.game = argv[++i];
    else if (arg == "--kills" && has_value) options.kills = std::atoi(argv[++i]);
    else if (arg == "--seed" && has_value) options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg == "--writer" && has_value) {
      const std::string writer = argv[++i];
      if (writer != "console" && writer != "autoplay") return usage("--writer is console or autoplay");
      options.autoplay = writer == "autoplay";
    } else if (arg == "--verbose") options.verbose = true;
    else return usage(("unknown argument " + arg).c_str());
  }
  if (options.game.empty() || options.kills < 1) return usage("--game and a positive --kills are needed");
  // A write to a game just killed must not take the checker down with it.
  signal(SIGPIPE, SIG_IGN);
  // The store logs through an engine when the check reopens it.
  ih::Engine engine(ih::EngineOptions::quiet());
  try {
    return KillCheck(options).run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kill check: %s\n", e.what());
    return 1;
  }
}
