#pragma once
// SdlFrameBackend: the desktop frame. It reads the window's events into the engine's input
// model, draws every camera, then the UI and the immediate-mode labels (on_gui runs after
// render, so they are drawn when the frame is presented), updates the mixer and swaps.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/ui/rgba_image.h"

namespace ih {

class SdlWindow;

struct SdlFrameBackendOptions {
  /// The left mouse button acts as finger 0 (--touch).
  bool mouse_as_touch = false;
  /// Keep the audio device closed (--mute).
  bool mute = false;
  /// Open no audio device at all (tests).
  bool audio = true;
  /// The ` key opens the console in the window.
  bool console_overlay = true;
  /// The longest line the console in the window takes (the app passes its console's limit).
  size_t console_max_line_bytes = 4096;
};

class SdlFrameBackend final : public FrameBackend {
 public:
  SdlFrameBackend(SdlWindow& window, SdlFrameBackendOptions options = {});
  ~SdlFrameBackend() override;

  /// Starts the 3D and UI renderers and the audio (no audio device only logs a warning).
  /// False with `error` set when drawing cannot start.
  bool init(std::string& error);

  void poll_input(Engine& engine) override;
  void render(Engine& engine) override;
  void present(Engine& engine) override;
  void detach(Engine& engine) override;
  void swap(Engine& engine) override;

  /// Handles the window's events while the game is paused (unfocused): closing, resizing,
  /// focus and redraws; nothing reaches the game's input. Waits up to `timeout_ms` for one.
  void poll_paused(Engine& engine, int timeout_ms);
  /// False between losing and regaining the keyboard focus.
  bool focused() const { return focused_; }

  /// Draws the world and UI as they stand into the back buffer, without running a frame or
  /// swapping (the GPU may still be busy with it when this returns).
  void draw(Engine& engine);
  /// draw(), then the finished pixels.
  RgbaImage capture(Engine& engine);
  /// The same, written to a PNG file; false with `error` set when it cannot be written.
  bool capture_to_file(Engine& engine, const std::string& path, std::string& error);

  /// Console lines typed into the window since the last call.
  std::vector<std::string> take_console_lines();
  /// Shows a console answer in the window.
  void show_console_output(const std::string& text);

  const RenderStats& render_stats() const;
  /// Whether the UI pass started (false: only the 3D world is drawn).
  bool ui_available() const;
  /// Relative mouse look (playing) or a free cursor (menus).
  void set_relative_mouse(bool relative);
  SdlWindow& window() { return window_; }

 private:
  /// The 3D pass, at the game's resolution scale.
  void draw_world(Engine& engine);

  struct Impl;
  SdlWindow& window_;
  std::unique_ptr<Impl> impl_;
  bool focused_ = true;  // until told otherwise: a window manager may never send focus
};

}  // namespace ih
