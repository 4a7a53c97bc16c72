#pragma once
// The run in a window: opens it, plugs the desktop frame backend into the engine and runs
// either the console script (frames drawn as it steps them) or the real-time game loop with
// frame pacing and a pause while the window is in the background.
#include <iosfwd>
#include <string>

namespace ih {

class Console;
class Engine;
struct AppOptions;

struct WindowRunOutcome {
  /// False when no window could be opened (the caller may run headless instead).
  bool opened = false;
  int exit_code = 0;
  /// Why the window did not open, or why the run failed.
  std::string error;
};

/// Runs the game in a window until it quits, the script ends or the frame limit is reached.
WindowRunOutcome run_in_window(Engine& engine, Console& console, const AppOptions& options, std::istream* script);

}  // namespace ih
