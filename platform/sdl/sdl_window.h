#pragma once
// SdlWindow: the game's window with its OpenGL 3.3 core context. It asks for multisampling
// and falls back to none when the driver refuses, sets vsync (adaptive, else on, else off)
// and reports the drawable size in pixels, which differs from the window size on high-DPI
// screens.
#include <memory>
#include <string>

#include "engine/services/application.h"

struct SDL_Window;

namespace ih {

struct WindowOptions {
  std::string title = "Ironhollow Front";
  int width = 1280;
  int height = 720;
  /// Desktop fullscreen (the screen's own mode, no mode switch).
  bool fullscreen = false;
  int msaa_samples = 0;
  /// Frames per vertical blank to wait; 0 turns vsync off.
  int vsync_count = 1;
  /// Not shown on screen (tests).
  bool hidden = false;
  /// SDL video driver to use ("offscreen", "x11", "wayland"); empty lets SDL choose.
  std::string video_driver;
};

enum class VsyncMode { Off, On, Adaptive };

class SdlWindow {
 public:
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens the window and makes its context current; null with `error` set on failure.
  static std::unique_ptr<SdlWindow> create(const WindowOptions& options, std::string& error);
  /// True when a window could be opened here at all: $DISPLAY or $WAYLAND_DISPLAY is set.
  static bool display_available();

  SDL_Window* handle() const { return window_; }
  unsigned id() const;
  int drawable_width() const { return drawable_w_; }
  int drawable_height() const { return drawable_h_; }
  /// Window size in screen coordinates (mouse events use these).
  int window_width() const;
  int window_height() const;
  /// Reads the drawable size again (after a resize).
  void refresh_size();
  /// Samples the context actually got (0 after the fallback).
  int msaa_samples() const { return msaa_samples_; }
  VsyncMode vsync() const { return vsync_; }
  /// Applies a vsync count (0 off); adaptive is tried first, then on, then off.
  void set_vsync(int count);
  /// Puts the window in a window, borderless over the desktop, or in an exclusive
  /// full-screen mode; false (and logged) when the system refuses.
  bool set_mode(WindowMode mode);
  /// Refresh rate of the window's display, 60 when unknown.
  int refresh_rate() const;
  const std::string& video_driver() const { return driver_; }
  const std::string& gl_renderer_name() const { return gl_renderer_; }
  void swap();
  /// Shows a window opened hidden.
  void show();
  bool shown() const;
  /// Waits until the GPU has carried out every command given so far.
  void finish();

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawable_w_ = 0;
  int drawable_h_ = 0;
  int msaa_samples_ = 0;
  VsyncMode vsync_ = VsyncMode::Off;
  std::string driver_;
  std::string gl_renderer_;
};

}  // namespace ih
