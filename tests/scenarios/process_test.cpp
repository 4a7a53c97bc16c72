// Runs the real executable as a player or a CI job would: separate processes, a profile
// folder on disk, scripts on stdin, exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/prefs/prefs_test_support.h"

// Each test goes through ProcessTest::run, which writes the script to a file, spawns the game with
// its three standard streams bound to files, waits for it to end and hands back the exit code and
// both texts. run_script adds the usual headless options and the test's profile folder on top.
// State passes from one run to the next only through that folder, so a test that checks saving
// makes two runs and reads the result in the second. The environment declared here goes to the
// child unchanged, which the last test relies on when it sets XDG_DATA_HOME.
extern char** environ;

namespace ih {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the game could not be started, a value that no finished run yields.
struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder per test, removed afterwards.
class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ironhollow-process-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~ProcessTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  /// Runs the game with `args`, `input` on stdin, stdout/stderr captured in files (no pipe
  /// can fill up). A run that hangs is killed after 60 s and fails the test.
  RunResult run(const std::vector<std::string>& args, const std::string& input = "") {
    // These names are reused and truncated by every run of a test, so the texts are copied into
    // the result before returning. They sit beside the profile folder, not in it, so they don't
    // disturb checks on whether the profile exists.
    const fs::path in = root_ / "stdin.txt", out = root_ / "stdout.txt", err = root_ / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv_text = {IRONHOLLOW_BINARY};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argv_text, which must neither change nor go away before posix_spawn
    // has been called.
    for (auto& a : argv_text) argv.push_back(a.data());
    // The argument array has to end with a null pointer, as for exec.
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    // posix_spawn returns the error number itself. The file actions are released before it is
    // looked at, so both outcomes free them.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, 0 means the child is still running; its pid, or -1 on an error, ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // The killed child still has to be reaped, and this fills in the status decoded below.
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not finish within 60 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Death by a signal follows the shell's convention: a run killed at the deadline gives 128 + 9
    // = 137, which cannot pass for one of the small exit codes the tests expect.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_file(out);
    result.err = read_file(err);
    return result;
  }

  RunResult run_script(const std::string& script) {
    return run({"--headless", "--quiet", "--profile", profile().string(), "--script", "-"}, script);
  }

  // The fixture never creates this folder, so a test can take its absence as proof that the game
  // stopped before touching it.
  fs::path profile() const { return root_ / "profile"; }
  fs::path root_;
};

TEST_F(ProcessTest, PreferencesOutliveTheProcess) {
  // The motto contains a space, so this also checks that a string value runs to the end of the
  // line.
  const RunResult first = run_script("prefs set int total_coins 10\nprefs set string motto hold on\n");
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, "ok\nok\n");
  EXPECT_TRUE(fs::exists(profile() / "prefs.sqlite3"));

  const RunResult second = run_script("prefs get total_coins\nprefs get motto\nprefs get absent_key\n");
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(second.out, "int 10\nstring hold on\nabsent\n");
}

TEST_F(ProcessTest, QuitCommitsWritesOfTheFrameInFlight) {
  // No frame is run between the write and quit, so quit itself has to save the 4. The line after
  // quit must not run: there are two answers for three lines, and the 9 never reaches the store.
  const RunResult first = run_script("prefs set int level_no 4\nquit\nprefs set int level_no 9\n");
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, "ok\nok\n");
  EXPECT_EQ(run_script("prefs get level_no\n").out, "int 4\n");
}

// A healthy store that cannot be written is played on and never moved aside; nothing is saved,
// and the exit code says the last save failed.
TEST_F(ProcessTest, AStoreThatCannotBeWrittenIsKeptAndTheExitCodeSaysSo) {
  const fs::path store = profile() / "prefs.sqlite3";
  for (const std::string sidecar : {"", "-wal"}) {
    SCOPED_TRACE(sidecar.empty() ? "read-only file" : "a folder for " + sidecar);
    // Both passes share one root folder, so the store left by the first has to go before the
    // second begins.
    fs::remove_all(profile());
    ASSERT_EQ(run_script("prefs set int total_coins 500\nquit\n").exit_code, 0);
    // The optional lets the guard outlive the if block and be ended by hand before the last run.
    std::optional<test::ReadOnlyFile> read_only;
    if (sidecar.empty()) {
      read_only.emplace(store);
      // Some accounts, such as root, write to read-only files regardless. Only this pass is
      // dropped: GTEST_SKIP would return from the test and lose the "-wal" pass too.
      if (!read_only->holds()) {
        std::cout << "[ SKIPPED  ] this machine lets the test write a read-only file\n";
        continue;
      }
    } else {
      // The += appends without a separator, giving prefs.sqlite3-wal, the name SQLite uses for its
      // write-ahead log. A folder of that name keeps the log file from being created.
      fs::create_directory(fs::path(store) += sidecar);
    }

    const RunResult r = run({"--headless", "--profile", profile().string(), "--script", "-"},
                            "prefs get total_coins\nprefs set int total_coins 1\nframes 2\nquit\n");
    EXPECT_EQ(r.exit_code, 3) << r.err;
    // The lines answer get, set, frames and quit in turn; the number after "frame" is left open.
    EXPECT_TRUE(r.out.starts_with("int 500\nok\nframe ")) << r.out;
    EXPECT_TRUE(r.out.ends_with("\nok\n")) << r.out;
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("preferences could not be saved at quit"), std::string::npos) << r.err;

    read_only.reset();
    if (!sidecar.empty()) fs::remove_all(fs::path(store) += sidecar);
    // A store taken for damaged would show up here as a file with "corrupt" in its name.
    for (const auto& entry : fs::directory_iterator(profile())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    // With the obstacle gone the old 500 is still there, so the 1 was lost without harming the
    // store.
    const RunResult after = run_script("prefs get total_coins\n");
    EXPECT_EQ(after.exit_code, 0) << after.err;
    EXPECT_EQ(after.out, "int 500\n");
  }
}

TEST_F(ProcessTest, SettingsChangedOnTheScreenAreThereAtTheNextStart) {
  // The settings screen of the menu: invert the look, pick the hard difficulty, rebind jump.
  const std::string screen = "/MenuCanvas/MainMenu/SettingsPanel/Card/";
  // Only the exit code of this run is checked; a click that missed its target shows up in the
  // second run, which looks at both the stored keys and the labels on the screen.
  const RunResult first = run_script("prefs set int PlayerConsent 1\nload main_menu\n"
                                     "send type:main_menu_1 setting_btn_pressed\n"
                                     "send " + screen + "ViewPage/InvertLook next\n"
                                     "click " + screen + "DifficultyTab\n"
                                     "click " + screen + "DifficultyPage/Difficulty/Hard\n"
                                     "click " + screen + "ControlsTab\n"
                                     "click " + screen + "ControlsPage/jump1\n"
                                     "key J\n"
                                     "quit\n");
  EXPECT_EQ(first.exit_code, 0) << first.err;
  const RunResult second = run_script("prefs get invert_look\nprefs get difficulty\nprefs get bind_jump\n"
                                      "load main_menu\nsend type:main_menu_1 setting_btn_pressed\n"
                                      "text " + screen + "ViewPage/InvertLook/Label\n"
                                      "click " + screen + "ControlsTab\n"
                                      "text " + screen + "ControlsPage/jump1/Label\n");
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(second.out, "int 1\nint 2\nstring J,None\nok\nok\nON\nok\nJ\n");
}

TEST_F(ProcessTest, UnusableProfileExitsWithOne) {
  // A folder cannot be made beneath a plain file, so this profile path fails for any account. The
  // empty output below shows that the script's echo was not run.
  const fs::path file = root_ / "plain-file";
  std::ofstream(file) << "not a folder";
  const RunResult r = run({"--quiet", "--profile", (file / "profile").string(), "--script", "-"},
                          "echo never\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.err.starts_with("error: ")) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ProcessTest, UnwritableFrameStatsFileExitsWithOneBeforePlaying) {
  const RunResult r = run({"--quiet", "--profile", profile().string(), "--frame-stats",
                           (root_ / "no-such-folder" / "frames.txt").string(), "--script", "-"},
                          "echo never\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot write frame statistics"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  // The statistics file has to be tried before the profile is set up, or a failed start would
  // leave a folder behind.
  EXPECT_FALSE(fs::exists(profile()));
}

TEST_F(ProcessTest, BadCommandLineExitsWithTwo) {
  // The cases are an unknown option, a value that is no number, a missing value and a stray word.
  // The first names its type because a bare braced list gives the loop nothing to deduce from.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--seed", "x"}, {"--frames"}, {"stray"}}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args.front();
    EXPECT_TRUE(r.err.starts_with("error: ")) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const RunResult unknown = run({"--bogus"});
  EXPECT_NE(unknown.err.find("'--bogus'"), std::string::npos) << unknown.err;
}

TEST_F(ProcessTest, MissingScriptFileExitsWithOneAndLeavesNoProfile) {
  // A folder opens like a file but reads as nothing: it must not pass for an empty script.
  for (const fs::path& script : {root_ / "no-such-script.txt", root_}) {
    const RunResult r = run({"--quiet", "--profile", profile().string(), "--script", script.string()});
    EXPECT_EQ(r.exit_code, 1) << script;
    EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(profile()));
  }
}

TEST_F(ProcessTest, ScriptGoesOnAfterABadLine) {
  // The comment and the blank line give no answer, and neither bad line affects the exit code. The
  // rejected "frames two" advances nothing, so the count after "frames 2" is 2.
  const RunResult r = run_script("# comment\nbogus\n\necho still here\nframes two\nframes 2\nscene\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "error: unknown command 'bogus' (try help)\n"
            "still here\n"
            "error: frames wants a whole number from 0 to 10000000, not 'two'\n"
            "frame 2\n"
            "boot\n");
}

// Lines that once took the game down or fed it without end: each is answered, and the run
// goes on or ends by itself.
TEST_F(ProcessTest, MalformedLinesAndEndlessInputAreAnsweredNotFatal) {
  // The echo line is 5 + 10000 = 10005 bytes, over the limit of 4096. It must give one error and
  // be skipped whole, with the next line read from its true start.
  const RunResult r = run_script("load main_menu\n"
                                 "send type:main_menu_1 Label string \"unterminated\n"
                                 "echo " + std::string(10000, 'a') + "\n"
                                 "echo still here\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "ok\n"
            "error: unterminated quote\n"
            "error: line longer than 4096 bytes; skipped\n"
            "still here\n");

  // The limit is 1 << 20 bytes. /dev/zero has neither a line break nor an end, so the game must
  // stop by itself or hit the 60 s deadline in run; the other input is 3 MiB plus 5 bytes and is
  // cut off the same way.
  const std::string cut_off = "error: no line break in 1048576 bytes of input; the script stops here\n";
  const RunResult zeros =
      run({"--headless", "--quiet", "--profile", profile().string(), "--script", "/dev/zero"});
  EXPECT_EQ(zeros.exit_code, 0) << zeros.err;
  EXPECT_EQ(zeros.out, cut_off);
  const RunResult unbroken = run_script("echo " + std::string(3 << 20, 'x'));
  EXPECT_EQ(unbroken.exit_code, 0) << unbroken.err;
  EXPECT_EQ(unbroken.out, cut_off);
}

TEST_F(ProcessTest, ScriptFromAFile) {
  const fs::path script = root_ / "run.txt";
  // There is no quit at the end: running out of lines must also end the run with 0.
  std::ofstream(script) << "echo from a file\nstate GameManager.EnemiesTdm\n";
  const RunResult r = run({"--quiet", "--profile", profile().string(), "--script", script.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "from a file\nGameManager.EnemiesTdm 40\n");
}

TEST_F(ProcessTest, HeadlessRunWithoutScriptPrintsFramesAndState) {
  const RunResult r = run({"--quiet", "--profile", profile().string(), "--frames", "7"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Only the first line, one state line and the last line are pinned, so further state lines can
  // be added without breaking this.
  EXPECT_TRUE(r.out.starts_with("frame 7\n")) << r.out;
  EXPECT_NE(r.out.find("\nGameManager.EnemiesTdm 40\n"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("\nend\n")) << r.out;
}

TEST_F(ProcessTest, HelpExitsWithZero) {
  const RunResult r = run({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("--script FILE|-"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ih

namespace ih {
namespace {

TEST_F(ProcessTest, AutoplayPlaysThreeMissionsAndSaysSo) {
  // Seed 34 once stopped on mission 1 with a soldier behind a wall the bot walked into.
  const fs::path stats = root_ / "frames.txt";
  // All three missions have to fit within the 60 s that run allows.
  const RunResult r = run({"--headless", "--quiet", "--profile", profile().string(), "--autoplay", "--missions", "3",
                           "--seed", "34", "--frame-stats", stats.string()});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::string report = read_file(stats);
  EXPECT_TRUE(report.starts_with("frames ")) << report;
  EXPECT_NE(report.find("\nworst frame "), std::string::npos) << report;
  const size_t summary = r.out.find("autoplay summary: ");
  ASSERT_NE(summary, std::string::npos) << r.out;
  // Cuts out the summary line alone, so the checks on its ending ignore whatever is printed after
  // it. Without a line break, the oversized count makes substr take the rest of the text.
  const std::string line = r.out.substr(summary, r.out.find('\n', summary) - summary);
  EXPECT_NE(line.find("; frame median "), std::string::npos) << line;
  EXPECT_NE(line.find(" ms, p99 "), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(" ms")) << "the summary ends with the median and p99: " << line;
  // Each milestone is searched for on its own, so their order is not checked.
  for (const char* milestone : {"consent answered", "main menu", "campaign chosen", "mission 1 loaded",
                                "mission started", "results:", "all missions played"}) {
    EXPECT_NE(r.out.find(milestone), std::string::npos) << milestone << "\n" << r.out;
  }
  EXPECT_NE(r.out.find("autoplay summary: ok; 3 of 3 missions played"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ih

namespace ih {
namespace {

TEST_F(ProcessTest, AutoplayLeavesThePlayersProfileAlone) {
  // The player's profile lives under XDG_DATA_HOME; the demo must not write there.
  const fs::path data_home = root_ / "xdg";
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned; afterwards the old pointer
  // serves only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", data_home.c_str(), 1);
  // No --profile is given here, so the game has to choose the place for its data itself.
  const RunResult r = run({"--headless", "--quiet", "--autoplay", "--missions", "1"});
  // Restored before any check, since later tests in this process would inherit the change. A
  // variable that was absent is removed, because an empty one is not the same as none.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // Shows that the demo really played, without which the missing store below would prove nothing.
  EXPECT_NE(r.out.find("autoplay summary: ok"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(data_home / "ironhollow" / "prefs.sqlite3"));
}

}  // namespace
}  // namespace ih
