#pragma once
// The command console: one line in, one result line out. It is how tests, the headless demo
// and curious players drive the game without a window.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ih {

class Engine;
class Object;
class WordReader;

class Console {
 public:
  explicit Console(Engine& engine);

  /// The longest line the console takes; a command never needs more, and a longer one is
  /// answered with an error instead of being read into memory without end.
  static constexpr size_t k_max_line_bytes = 4096;

  /// True for lines the console skips without output: blank ones and '#' comments.
  static bool is_skipped(std::string_view line);
  /// The answer to a line longer than k_max_line_bytes.
  static std::string too_long_answer();
  /// Runs one command. The result is one line without a newline (`ok`, a value, or
  /// `error: ...`); only `state` answers with several lines joined by '\n', the last being
  /// `end`. Skipped lines give "". A line longer than k_max_line_bytes, or holding a
  /// control character other than a tab, is refused whole.
  std::string execute(std::string_view line);
  /// True once `quit` ran or the game asked the application to quit.
  bool quit_requested() const;
  /// Writes a picture of the window to a file and returns "" or the reason it could not.
  using ScreenshotTaker = std::function<std::string(const std::string& file)>;
  /// A window run sets this; without one, `screenshot` answers that it is not available.
  void set_screenshot_taker(ScreenshotTaker taker) { screenshot_ = std::move(taker); }

 private:
  /// A handler's answer; nothing means the line was malformed (the usage is printed).
  using Result = std::optional<std::string>;
  using Handler = Result (Console::*)(WordReader&);
  struct Command {
    std::string_view name;
    std::string_view usage;
    Handler handler;
  };
  static std::span<const Command> commands();
  static const Command* find_command(std::string_view name);

  /// Resolves /path, tag:TAG or type:CLASS; on failure leaves the error in `error`.
  Object* resolve_target(std::string_view target, std::string& error) const;

  Result cmd_help(WordReader& words);
  Result cmd_scene(WordReader& words);
  Result cmd_scenes(WordReader& words);
  Result cmd_load(WordReader& words);
  Result cmd_frames(WordReader& words);
  Result cmd_advance(WordReader& words);
  Result cmd_timescale(WordReader& words);
  Result cmd_seed(WordReader& words);
  Result cmd_prefs(WordReader& words);
  Result cmd_find(WordReader& words);
  Result cmd_active(WordReader& words);
  Result cmd_text(WordReader& words);
  Result cmd_click(WordReader& words);
  Result cmd_send(WordReader& words);
  Result cmd_messages(WordReader& words);
  Result cmd_state(WordReader& words);
  Result cmd_net(WordReader& words);
  Result cmd_ads(WordReader& words);
  Result cmd_key(WordReader& words);
  Result cmd_press(WordReader& words);
  Result cmd_release(WordReader& words);
  Result cmd_mouse(WordReader& words);
  Result cmd_screenshot(WordReader& words);
  Result cmd_stats(WordReader& words);
  Result cmd_echo(WordReader& words);
  Result cmd_quit(WordReader& words);

  Engine& engine_;
  ScreenshotTaker screenshot_;
};

}  // namespace ih
