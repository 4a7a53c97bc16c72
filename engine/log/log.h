#pragma once
// The engine's debug log. Lines go to stderr and are kept (bounded) so tests and the
// console can read what was said.
#include <deque>
#include <string>
#include <string_view>

namespace ih {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// Log of one engine; the static functions write to the current engine's log (or stderr alone).
class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);

  void write(LogLevel level, std::string_view text);
  const std::deque<LogLine>& lines() const { return lines_; }
  /// True when some kept line contains `needle` (at `level` when given).
  bool contains(std::string_view needle) const;
  bool contains(LogLevel level, std::string_view needle) const;
  void clear() { lines_.clear(); }
  /// Echo to stderr (on by default; the console's quiet mode turns it off).
  void set_echo(bool echo) { echo_ = echo; }

 private:
  static constexpr size_t k_kept_lines = 4096;
  std::deque<LogLine> lines_;
  bool echo_ = true;
};

}  // namespace ih
