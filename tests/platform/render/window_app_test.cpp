// Runs the game binary in a window on SDL's offscreen driver: the console's screenshot and
// --screenshot-after write real pictures, and the run ends cleanly.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/sdl/screenshot.h"
#include "tests/platform/render/gl_required.h"

// Launches the built game as a child process, feeds console commands to its stdin, and judges it
// by exit code, captured output and the files it leaves. Each test passes its own arguments to the
// fixture's run, skips when the child reports that no window could be opened, then loads the PNG
// the child wrote. The redirected streams, the pictures and the game's profile share one temporary
// directory, which is removed with the fixture, so every check on them has to happen inside the
// test body.
extern char** environ;

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// exit_code keeps -1 when the child could not be started at all.
struct GameRun {
  int exit_code = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class WindowAppTest : public ::testing::Test {
 protected:
  WindowAppTest() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ironhollow-window-XXXXXX";
    root = mkdtemp(pattern);
  }
  ~WindowAppTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  /// The game with `args` and `input` on stdin, drawing offscreen in software.
  GameRun run(std::vector<std::string> args, const std::string& input) {
    const fs::path in = root / "in.txt", out = root / "out.txt", err = root / "err.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(in) << input;
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      // Inherited values of the two variables are dropped, so the child's environment holds only
      // the ones appended below.
      if (!v.starts_with("SDL_VIDEODRIVER=") && !v.starts_with("LIBGL_ALWAYS_SOFTWARE=")) env_text.emplace_back(v);
    }
    env_text.emplace_back("SDL_VIDEODRIVER=offscreen");
    env_text.emplace_back("LIBGL_ALWAYS_SOFTWARE=1");
    std::vector<char*> envp;
    // Pointers are taken only once env_text is complete, since a growing vector would move its
    // strings and leave them dangling. The same goes for args and argv.
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Inserted at the front so that the binary's path becomes argv[0] and the test's own arguments
    // come last.
    args.insert(args.begin(), {IRONHOLLOW_BINARY, "--quiet", "--mute", "--profile", (root / "profile").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun result;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // The blocking wait reaps the killed child and fills status, so a timeout ends with exit
        // code 128 + 9 = 137.
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not finish within 120 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
  }

  // Both the code and the message must match, so a run that exits with 1 for another reason still
  // fails its test.
  static bool no_window(const GameRun& r) { return r.exit_code == 1 && r.err.find("cannot open a window") != std::string::npos; }

  fs::path root;
};

TEST_F(WindowAppTest, ConsoleScreenshotInAWindowWritesThePicture) {
  const fs::path shot = root / "shot.png";
  const GameRun r = run({"--windowed", "--size", "640x360", "--script", "-"},
                    "load showcase\nframes 2\nscreenshot " + shot.string() + "\nscreenshot /no/such/dir/x.png\nquit\n");
  if (no_window(r)) IH_SKIP_WITHOUT_GL(r.err);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string load, frames, first, second, quit;
  // Each of the five commands answers with one line, in the order sent; the failed screenshot must
  // not stop the quit after it.
  std::getline(lines, load);
  std::getline(lines, frames);
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, quit);
  EXPECT_EQ(load, "ok");
  EXPECT_TRUE(frames.starts_with("frame ")) << frames;
  EXPECT_EQ(first, "ok");
  EXPECT_TRUE(second.starts_with("error: cannot write /no/such/dir/x.png")) << second;
  EXPECT_EQ(quit, "ok");

  std::string error;
  const RgbaImage picture = load_png(shot.string(), error);
  ASSERT_FALSE(picture.empty()) << error;
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 360);
}

TEST_F(WindowAppTest, ScreenshotAfterFramesWritesThenQuits) {
  const fs::path shot = root / "after.png";
  const GameRun r = run({"--windowed", "--size", "320x180", "--screenshot-after", "3", shot.string()}, "");
  if (no_window(r)) IH_SKIP_WITHOUT_GL(r.err);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::string error;
  const RgbaImage picture = load_png(shot.string(), error);
  ASSERT_FALSE(picture.empty()) << error;
  EXPECT_EQ(picture.width, 320);
  // The game's preferences were committed on the way out.
  EXPECT_TRUE(fs::exists(root / "profile" / "prefs.sqlite3"));
}

}  // namespace
}  // namespace ih::test
