#pragma once
// ConsoleOverlay: the command console inside the window. The key under Escape (`) opens
// and closes it; while open it takes the keyboard, collects a line (up to a length limit, past
// which typing is refused) and hands finished lines to the app, which runs them between frames
// and passes the answers back for display.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

union SDL_Event;

namespace ih {

class Engine;

class ConsoleOverlay {
 public:
  explicit ConsoleOverlay(size_t max_line_bytes) : max_line_bytes_(max_line_bytes) {}
  bool is_open() const { return open_; }
  /// The line being typed.
  const std::string& line() const { return line_; }
  void set_open(bool open);
  /// Takes an event when it belongs to the console (the toggle key, and the keyboard while
  /// open); returns whether it was taken.
  bool handle_event(const SDL_Event& event);
  /// Lines entered since the last call, oldest first.
  std::vector<std::string> take_lines();
  /// Shows an answer (several lines split on '\n').
  void add_output(const std::string& text);
  /// Adds this frame's console labels to the engine's immediate-mode GUI.
  void draw(Engine& engine) const;

 private:
  void submit();

  size_t max_line_bytes_;
  bool open_ = false;
  std::string line_;
  std::vector<std::string> pending_;
  std::deque<std::string> scrollback_;
  std::vector<std::string> history_;
  size_t history_pos_ = 0;
};

}  // namespace ih
