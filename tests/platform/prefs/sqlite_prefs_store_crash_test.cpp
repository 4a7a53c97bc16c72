// A writer killed at random moments must leave whole frames behind: coins taken and the pack
// added together or not at all.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_prefs_store.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

constexpr int k_kills = 60;
constexpr int k_starting_coins = 1000;

/// The child: buys one medic pack per frame, from the frame the last run got to, until killed.
/// After its first commit it writes one byte to `ready_fd`, so the parent can make sure a kill
/// lands in the middle of real work however loaded the machine is.
[[noreturn]] void run_writer(const fs::path& file, int ready_fd) {
  auto store = SqlitePrefsStore::open(file);
  if (!store) ::_exit(3);
  int32_t frame = store->get_int("frame", 0);
  for (bool told = false;; told = true) {
    ++frame;
    store->set_int("total_coins", k_starting_coins - frame);
    store->set_int("medic_pack_count", frame);
    store->set_int("frame", frame);
    store->commit();
    if (!told && ::write(ready_fd, "r", 1) != 1) ::_exit(4);
  }
}

/// Kills and reaps the writer if a failed assertion leaves the round early.
struct WriterGuard {
  pid_t pid = -1;
  ~WriterGuard() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

/// Waits (at most 20 s) for the child's first commit.
bool wait_ready(int ready_fd) {
  pollfd p{ready_fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&p, 1, 20000) == 1 && ::read(ready_fd, &byte, 1) == 1;
}

TEST(SqlitePrefsStoreCrash, AKilledWriterLeavesOnlyWholeFrames) {
  test::TempDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<int> delay_us(0, 30000);

  int32_t last_frame = 0;
  int rounds_with_progress = 0;
  int working_rounds = 0;
  for (int round = 0; round < k_kills; ++round) {
    // Every eighth kill lands at once, while the child is still opening the file; the others
    // after its first commit and a random moment more.
    const bool at_once = round % 8 == 0;
    const int delay = delay_us(rng);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
      ::close(ready[0]);
      run_writer(file, ready[1]);
    }
    ::close(ready[1]);
    WriterGuard guard{pid};
    if (!at_once) {
      ASSERT_TRUE(wait_ready(ready[0])) << "round " << round << ": the writer never committed";
      ++working_rounds;
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    guard.pid = -1;
    ::close(ready[0]);  // only now: an early close would end the writer by SIGPIPE
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the writer ended on its own (status " << status << ")";

    test::LogCapture log;
    auto store = SqlitePrefsStore::open(file);
    ASSERT_NE(store, nullptr) << "round " << round << "\n" << log.problems();
    const bool has_frame = store->has_key("frame");
    // A kill before the very first commit may leave the new file empty, which the store says
    // and starts afresh from; nothing was committed, so nothing is lost.
    const std::string empty_notice = "is empty (0 bytes); starting a fresh one\n";
    std::string problems = log.problems();
    if (last_frame == 0 && !has_frame && problems.ends_with(empty_notice) &&
        std::count(problems.begin(), problems.end(), '\n') == 1) {
      problems.clear();
    }
    EXPECT_EQ(problems, "") << "round " << round;
    ASSERT_EQ(store->has_key("total_coins"), has_frame) << "round " << round;
    ASSERT_EQ(store->has_key("medic_pack_count"), has_frame) << "round " << round;
    const int32_t frame = store->get_int("frame");
    const int32_t coins = store->get_int("total_coins");
    const int32_t packs = store->get_int("medic_pack_count");
    if (has_frame) {
      ASSERT_EQ(coins + packs, k_starting_coins) << "round " << round << ", frame " << frame;
      ASSERT_EQ(packs, frame) << "round " << round;
    }
    ASSERT_GE(frame, last_frame) << "round " << round << ": the frame counter went backwards";
    rounds_with_progress += frame > last_frame;
    last_frame = frame;
    store.reset();  // no connection may cross the next fork

    for (const auto& name : dir.entries()) {
      ASSERT_FALSE(name.starts_with("prefs.sqlite3.corrupt-")) << "round " << round << ": " << name;
    }
  }
  // Every kill after a first commit found that commit (at least) on disk.
  EXPECT_GE(rounds_with_progress, working_rounds);
  RecordProperty("frames_written", last_frame);
}

}  // namespace
}  // namespace ih
