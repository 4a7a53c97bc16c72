/*
 * Spawns a program and holds its pid with this side's ends of two pipes. The constructor sets all
 * three only on success, which is what running() reports. It stays true after the child exits by
 * itself, until kill_now() or finish() reaps it and clears pid_. Text leaves through write(), and
 * read_line() keeps surplus bytes for its next call.
 */
#include "tools/kill_check/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace ih::kill_check {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& log_file) {
  int in[2], out[2];
  // Close-on-exec leaves the child only the copies made by dup2. If it inherited the write end of
  // its own stdin, closing ours would never give it end of input.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<std::string> text = {program};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into text, so text must not change before the spawn.
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // While this copy stayed open, reading would not reach end of file after the child's death.
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  to_game_ = in[1];
  from_game_ = out[0];
}

GameProcess::~GameProcess() {
  if (running()) kill_now();
  if (to_game_ >= 0) close(to_game_);
  if (from_game_ >= 0) close(from_game_);
}

// Loops because a pipe may take only part of the text. A broken pipe gives false only when the
// caller ignores SIGPIPE.
bool GameProcess::write(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(to_game_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> GameProcess::read_line(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered lines are served before the clock is checked, so one read holding several lines
    // answers several calls.
    if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{from_game_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(from_game_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<size_t>(n));
  }
}

void GameProcess::kill_now() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Once reaped, the pid may be reused by the system, so it must not be signalled again.
  pid_ = -1;
}

int GameProcess::finish() {
  // Closed before waiting, since a child that reads until end of input would otherwise never exit.
  if (to_game_ >= 0) {
    close(to_game_);
    to_game_ = -1;
  }
  if (!running()) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace ih::kill_check
