#pragma once
// The executable's command line: a small table of options, each with its argument names,
// its help line and how it sets AppOptions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

/// How a run shows itself. Auto opens a window when there is a display and the run is not
/// a batch run (a script or a fixed number of frames), else runs headless.
enum class DisplayMode { Auto, Headless, Windowed, Fullscreen };

/// --screenshot-after: a picture of the window once that many frames have run.
struct ScreenshotAfter {
  int frames = 0;
  std::string file;
};

/// Everything the command line can choose.
struct AppOptions {
  DisplayMode display = DisplayMode::Auto;
  int window_width = 1280;
  int window_height = 720;
  bool touch = false;  // the mouse acts as a finger for the touch controls
  bool mute = false;
  std::optional<ScreenshotAfter> screenshot_after;
  std::optional<std::string> script;  // console script file, "-" for stdin
  std::optional<std::filesystem::path> profile;
  std::optional<std::filesystem::path> data;  // the game's data folder; found beside the executable when unset
  std::optional<std::string> frame_stats;  // where the frame-time statistics go at the end
  std::optional<std::string> house_ads_server;  // root both house-ads servers and the country lookup use
  uint32_t seed = 5489u;
  bool development_build = false;
  int frames = 120;  // length of a headless run without a script
  bool frames_given = false;  // --frames was on the command line (a window run stops there)
  bool quiet = false;
  bool autoplay = false;       // the game plays itself (the demo and a CI check)
  int autoplay_missions = 2;
  bool help = false;
  std::string window_scene = "boot";  // the scene a window opens on: the game from its start
};

/// Outcome of parsing: the options, or the message for a bad command line.
struct CommandLineResult {
  AppOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
CommandLineResult parse_command_line(const std::vector<std::string_view>& args);
/// Whether the run opens a window, given whether the machine has a display.
bool wants_window(const AppOptions& options, bool display_available);
/// The --help text, one option per line.
std::string command_line_help(std::string_view program);

}  // namespace ih
