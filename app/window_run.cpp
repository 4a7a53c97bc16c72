#include "app/window_run.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/console.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/real_frame_clock.h"
#include "platform/sdl/sdl_frame_backend.h"
#include "platform/sdl/sdl_window.h"

namespace ih {

namespace {

constexpr int k_paused_wait_ms = 100;

/// The window and the backend drawing into it, replaced together when the multisampling
/// changes (a pixel format is chosen once per window).
class WindowStage {
 public:
  WindowStage(Engine& engine, const AppOptions& options, bool batch) : engine_(engine), options_(options), batch_(batch) {}
  ~WindowStage() { close(); }

  bool open(int msaa_samples, std::string& error) {
    close();
    WindowOptions wo;
    wo.width = options_.window_width;
    wo.height = options_.window_height;
    wo.fullscreen = options_.display == DisplayMode::Fullscreen;
    wo.msaa_samples = msaa_samples;
    // A script runs as fast as it can; vsync would hold every frame it steps.
    wo.vsync_count = batch_ ? 0 : engine_.app().vsync_count();
    // The game's first frame may change the antialiasing, which takes a new window; the
    // window stays hidden until then so the player never sees one replace another.
    wo.hidden = !batch_;
    window_ = SdlWindow::create(wo, error);
    if (!window_) return false;
    msaa_requested_ = msaa_samples;
    vsync_applied_ = wo.vsync_count;
    // The command line's full screen holds until the game asks for another mode.
    mode_applied_ = engine_.app().window_mode;
    if (mode_applied_ != WindowMode::Windowed && !wo.fullscreen) window_->set_mode(mode_applied_);
    SdlFrameBackendOptions bo;
    bo.mouse_as_touch = options_.touch;
    bo.mute = options_.mute;
    bo.console_max_line_bytes = Console::k_max_line_bytes;
    backend_ = std::make_unique<SdlFrameBackend>(*window_, bo);
    if (!backend_->init(error)) {
      close();
      return false;
    }
    engine_.set_backend(backend_.get());
    Log::info("window: " + std::to_string(window_->drawable_width()) + "x" + std::to_string(window_->drawable_height()) +
              " pixels, " + window_->gl_renderer_name() + " via " + window_->video_driver() + ", " +
              std::to_string(window_->msaa_samples()) + "x multisampling, vsync " +
              (window_->vsync() == VsyncMode::Adaptive ? "adaptive" : window_->vsync() == VsyncMode::On ? "on" : "off"));
    return true;
  }

  void close() {
    engine_.set_backend(nullptr);
    backend_.reset();
    window_.reset();
  }

  /// Follows the vsync and window mode the game asks for now.
  void follow_window_settings() {
    const int vsync = batch_ ? 0 : engine_.app().vsync_count();
    if (vsync != vsync_applied_) {
      window_->set_vsync(vsync);
      vsync_applied_ = vsync;
    }
    if (const WindowMode mode = engine_.app().window_mode; mode != mode_applied_) {
      window_->set_mode(mode);
      mode_applied_ = mode;
    }
  }

  /// Follows settings the game changed while running: vsync and the window mode now,
  /// multisampling with a new window. False when the new window could not be opened.
  bool follow_settings(std::string& error) {
    follow_window_settings();
    const int msaa = engine_.app().msaa_samples();
    if (msaa != msaa_requested_) {
      Log::info("antialiasing changed to " + std::to_string(msaa) + " samples; reopening the window");
      return open(msaa, error);
    }
    return true;
  }

  /// Shows the window once the settings of the game's first frame are in.
  void show() {
    if (!window_->shown()) window_->show();
  }

  SdlWindow& window() { return *window_; }
  SdlFrameBackend& backend() { return *backend_; }

 private:
  Engine& engine_;
  const AppOptions& options_;
  bool batch_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlFrameBackend> backend_;
  int msaa_requested_ = 0;
  int vsync_applied_ = -1;
  WindowMode mode_applied_ = WindowMode::Windowed;
};

}  // namespace

WindowRunOutcome run_in_window(Engine& engine, Console& console, const AppOptions& options, std::istream* script) {
  WindowRunOutcome outcome;
  WindowStage stage(engine, options, script != nullptr);
  if (!stage.open(engine.app().msaa_samples(), outcome.error)) return outcome;
  outcome.opened = true;

  console.set_screenshot_taker([&stage, &engine](const std::string& file) {
    std::string error;
    return stage.backend().capture_to_file(engine, file, error) ? std::string() : error;
  });
  bool screenshot_done = false;
  const auto maybe_screenshot = [&] {
    if (!options.screenshot_after || screenshot_done) return;
    if (engine.time().frame_count() < options.screenshot_after->frames) return;
    screenshot_done = true;
    std::string error;
    stage.show();
    if (stage.backend().capture_to_file(engine, options.screenshot_after->file, error)) {
      Log::info("screenshot written to " + options.screenshot_after->file);
    } else {
      std::cerr << "error: " << error << '\n';
      outcome.exit_code = 1;
    }
    engine.app().quit();
  };

  if (script) {
    // Frames the script steps are drawn as they run; time stays the fixed step of a script.
    // The window follows the game's vsync and window mode between those frames (a new
    // multisampling would need a new window, which a script run keeps).
    const int follower = engine.add_input_feeder([&stage](InputState&) { stage.follow_window_settings(); });
    run_script(console, *script, std::cout);
    engine.remove_input_feeder(follower);
    maybe_screenshot();
  } else {
    auto owned_clock = std::make_unique<RealFrameClock>();
    RealFrameClock& clock = *owned_clock;
    engine.set_clock(std::move(owned_clock));
    FramePacer pacer;
    const int start_frame = engine.time().frame_count();
    while (!engine.app().quit_requested() && !console.quit_requested()) {
      if (!stage.backend().focused() && !engine.app().run_in_background) {
        // In the background the game holds still but the window stays responsive.
        stage.backend().poll_paused(engine, k_paused_wait_ms);
        clock.discard_elapsed();
        pacer.reset();
        continue;
      }
      if (!stage.follow_settings(outcome.error)) {
        std::cerr << "error: " << outcome.error << '\n';
        outcome.exit_code = 1;
        break;
      }
      if (engine.time().frame_count() > start_frame) stage.show();
      engine.step_frame();
      for (const std::string& line : stage.backend().take_console_lines()) {
        stage.backend().show_console_output(console.execute(line));
      }
      maybe_screenshot();
      if (options.frames_given && engine.time().frame_count() - start_frame >= options.frames) break;
      const bool vsync_paces = stage.window().vsync() != VsyncMode::Off;
      pacer.wait(FramePacer::frame_seconds(engine.app().frame_rate_limit(), vsync_paces, stage.window().refresh_rate()));
    }
  }
  console.set_screenshot_taker({});
  return outcome;
}

}  // namespace ih
