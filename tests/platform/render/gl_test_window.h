#pragma once
// Opens a real OpenGL window for the render tests and benchmarks without a screen: SDL's
// offscreen driver through Mesa's EGL first, then whatever display is there (Xvfb under
// scripts/test). Software rendering keeps the pixels the same on every machine.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace ih::test {

/// A window of the given size, or null with every driver's reason in `why`.
inline std::unique_ptr<SdlWindow> open_test_window(int width, int height, std::string& why) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync_count = 0;
  options.title = "Ironhollow Front (test)";
  for (const char* driver : {"offscreen", "x11", "wayland"}) {
    if (std::string(driver) == "x11" && !std::getenv("DISPLAY")) continue;
    if (std::string(driver) == "wayland" && !std::getenv("WAYLAND_DISPLAY")) continue;
    options.video_driver = driver;
    std::string error;
    if (auto window = SdlWindow::create(options, error)) return window;
    why += std::string(why.empty() ? "" : "; ") + driver + ": " + error;
  }
  if (why.empty()) why = "no video driver could be tried";
  return nullptr;
}

}  // namespace ih::test
