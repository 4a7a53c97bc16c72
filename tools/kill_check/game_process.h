#pragma once
// The game as a child process the kill check drives: its stdin and stdout are pipes, its
// stderr a log file, and it can be killed at any moment.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ih::kill_check {

class GameProcess {
 public:
  /// Starts `program` with `args`; stderr goes to `log_file`. Check running() afterwards.
  GameProcess(const std::string& program, const std::vector<std::string>& args, const std::string& log_file);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool running() const { return pid_ > 0; }
  /// Writes text to the game's stdin; false once the game is gone.
  bool write(const std::string& text);
  /// The next line of the game's stdout, or nothing at its end or after `timeout`.
  std::optional<std::string> read_line(std::chrono::milliseconds timeout);
  /// SIGKILL, then waits for the process.
  void kill_now();
  /// Closes stdin and waits for the exit; the exit code, or 128 + signal.
  int finish();

 private:
  pid_t pid_ = -1;
  int to_game_ = -1;
  int from_game_ = -1;
  std::string buffered_;
};

}  // namespace ih::kill_check
