#pragma once
// Opens a real OpenGL window for the render tests and benchmarks without a screen: SDL's
// offscreen driver through Mesa's EGL first, then whatever display is there (Xvfb under
// scripts/test). Software rendering keeps the pixels the same on every machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"

#include "platform/sdl/sdl_frame_backend.h"
#include "platform/sdl/sdl_window.h"
#include "tests/platform/render/gl_required.h"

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

/// The frame backend drawing into `window`, without sound or the console; null with the
/// reason in `error` when it cannot start.
inline std::unique_ptr<SdlFrameBackend> open_test_backend(SdlWindow& window, std::string& error) {
  SdlFrameBackendOptions options;
  options.audio = false;
  options.console_overlay = false;
  auto backend = std::make_unique<SdlFrameBackend>(window, options);
  if (!backend->init(error)) return nullptr;
  return backend;
}

/// Base of the tests that draw for real: a window of `width` by `height` and its backend
/// (the test is skipped where no OpenGL 3.3 context opens, and fails so under CI=true) and
/// the engine they draw, which the test builds after calling SetUp().
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    std::string why;
    window = open_test_window(width_, height_, why);
    if (!window) IH_SKIP_WITHOUT_GL("no OpenGL 3.3 context here (" << why << ")");
    std::string error;
    backend = open_test_backend(*window, error);
    ASSERT_NE(backend, nullptr) << error;
  }
  void TearDown() override {
    if (engine) engine->set_backend(nullptr);
    engine.reset();
  }
  /// True when SetUp skipped the test or failed, so the derived SetUp stops.
  bool not_drawing() const { return IsSkipped() || HasFatalFailure(); }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlFrameBackend> backend;
  std::unique_ptr<Engine> engine;

 private:
  int width_, height_;
};

/// A colour read back from a picture, 0..1 a channel.
struct Rgb {
  float r = 0, g = 0, b = 0;
  float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

/// Mean colour of the (2 half + 1) square of pixels about (cx, cy), origin at the top left.
inline Rgb mean_around(const RgbaImage& image, int cx, int cy, int half = 2) {
  Rgb sum;
  const float n = static_cast<float>((2 * half + 1) * (2 * half + 1));
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      const size_t i = (static_cast<size_t>(cy + dy) * image.width + (cx + dx)) * 4;
      sum.r += image.pixels[i] / 255.0f / n;
      sum.g += image.pixels[i + 1] / 255.0f / n;
      sum.b += image.pixels[i + 2] / 255.0f / n;
    }
  }
  return sum;
}

}  // namespace ih::test
