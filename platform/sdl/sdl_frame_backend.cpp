#include "platform/sdl/sdl_frame_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "platform/sdl/audio/mixer_audio.h"
#include "platform/sdl/console_overlay.h"
#include "platform/sdl/input/sdl_input.h"
#include "platform/sdl/scaled_target.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ui/ui_renderer.h"

namespace ih {

namespace {

// Rasterising a screen full of new texts (a scene's first frame) takes a software renderer
// tens of milliseconds; a frame spends this much on it and leaves the rest to the next ones.
constexpr std::chrono::milliseconds k_text_budget{3};

/// Cameras, canvases and the immediate-mode labels lay out against the screen they are drawn
/// on: sets the size the application hands to new ones and gives it to every existing one
/// (a scan of every object, so only when the size changed).
void keep_screen_sizes(Engine& engine, int width, int height) {
  engine.app().screen_width = width;
  engine.app().screen_height = height;
  const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  Gui::set_screen_size(engine, screen);
  for (Canvas* c : engine.find_objects_of_type<Canvas>(true)) c->screen_size = screen;
  for (Camera* c : engine.find_objects_of_type<Camera>(true)) c->screen_size = screen;
}

}  // namespace

struct SdlFrameBackend::Impl {
  explicit Impl(const SdlFrameBackendOptions& o)
      : options(o), input(SdlInputOptions{o.mouse_as_touch}), console(o.console_max_line_bytes) {}

  SdlFrameBackendOptions options;
  SdlInput input;
  GlRenderer renderer;
  UiRenderer ui;
  bool ui_ok = false;
  MixerAudio audio;
  bool audio_ok = false;
  ConsoleOverlay console;
  ScaledTarget scaled;
  Engine* vibrating = nullptr;     // the engine whose vibration shakes our gamepads
  int sized_width = -1;  // the screen size canvases and cameras were last given
  int sized_height = -1;

  /// New canvases and cameras take the size from the application when they wake, so only
  /// a change of size has to reach the existing ones.
  void follow_screen_size(Engine& engine, int width, int height) {
    if (width == sized_width && height == sized_height) return;
    sized_width = width;
    sized_height = height;
    keep_screen_sizes(engine, width, height);
  }
};

SdlFrameBackend::SdlFrameBackend(SdlWindow& window, SdlFrameBackendOptions options)
    : window_(window), impl_(std::make_unique<Impl>(options)) {}

SdlFrameBackend::~SdlFrameBackend() = default;

void SdlFrameBackend::detach(Engine& engine) {
  if (impl_->vibrating != &engine) return;
  engine.app().set_vibrator({});
  impl_->vibrating = nullptr;
}

bool SdlFrameBackend::init(std::string& error) {
  if (!impl_->renderer.init(error)) return false;
  std::string ui_error;
  impl_->ui_ok = impl_->ui.init(ui_error);
  if (!impl_->ui_ok) Log::warning("the UI cannot be drawn: " + ui_error);
  if (impl_->options.audio) {
    std::string audio_error;
    impl_->audio_ok = impl_->audio.open(audio_error, impl_->options.mute);
    if (!impl_->audio_ok && !impl_->options.mute) Log::warning("no sound: " + audio_error);
  }
  return true;
}

namespace {

/// SDL reports the mouse in window coordinates; the engine's screen is the drawable's
/// pixels, which are more on a high-DPI screen.
void scale_mouse(SDL_Event& e, float sx, float sy) {
  const auto scale = [](Sint32& v, float s) { v = static_cast<Sint32>(static_cast<float>(v) * s); };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      scale(e.motion.x, sx);
      scale(e.motion.y, sy);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      scale(e.button.x, sx);
      scale(e.button.y, sy);
      break;
    default: break;
  }
}

}  // namespace

void SdlFrameBackend::poll_input(Engine& engine) {
  Impl& s = *impl_;
  if (s.vibrating != &engine) {
    // The game's vibration shakes the gamepads that can rumble.
    s.vibrating = &engine;
    engine.app().set_vibrator([this] { impl_->input.rumble(); });
  }
  s.input.begin_frame(engine.input());
  // The game's wish, held back while the window is unfocused so the desktop keeps its mouse.
  s.input.set_relative_mouse(engine.input().cursor_locked() && focused_);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      engine.app().quit();
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_.id()) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: engine.app().quit(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_.refresh_size(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
      }
    }
    if (s.options.console_overlay && s.console.handle_event(event)) continue;
    const int ww = window_.window_width(), wh = window_.window_height();
    if (ww > 0 && wh > 0) {
      scale_mouse(event, static_cast<float>(window_.drawable_width()) / static_cast<float>(ww),
                  static_cast<float>(window_.drawable_height()) / static_cast<float>(wh));
    }
    s.input.handle_event(event, engine.input(), window_.drawable_height());
  }
  s.follow_screen_size(engine, window_.drawable_width(), window_.drawable_height());
}

void SdlFrameBackend::render(Engine& engine) { draw_world(engine); }

void SdlFrameBackend::draw_world(Engine& engine) {
  Impl& s = *impl_;
  const int w = window_.drawable_width(), h = window_.drawable_height();
  const float scale = std::clamp(engine.app().render_scale, 0.25f, 1.0f);
  if (scale >= 1.0f || !s.scaled.begin(ScaledTarget::scaled(w, scale), ScaledTarget::scaled(h, scale))) {
    s.renderer.render(engine, w, h);
    return;
  }
  s.renderer.render(engine, ScaledTarget::scaled(w, scale), ScaledTarget::scaled(h, scale));
  s.scaled.present(w, h);
  // The game aims and points in the window's pixels, whatever the world was drawn at.
  for (Camera* c : engine.find_objects_of_type<Camera>(true)) c->screen_size = {static_cast<float>(w), static_cast<float>(h)};
}

void SdlFrameBackend::present(Engine& engine) {
  Impl& s = *impl_;
  const int w = window_.drawable_width(), h = window_.drawable_height();
  s.console.draw(engine);
  if (s.ui_ok) s.ui.draw(engine, w, h, k_text_budget);
  if (s.audio_ok) s.audio.update(engine);
}

void SdlFrameBackend::swap(Engine&) { window_.swap(); }

void SdlFrameBackend::poll_paused(Engine& engine, int timeout_ms) {
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeout_ms)) return;
  bool redraw = false;
  do {
    if (event.type == SDL_QUIT) engine.app().quit();
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != window_.id()) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE: engine.app().quit(); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.refresh_size();
        redraw = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED: redraw = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
      default: break;
    }
  } while (SDL_PollEvent(&event));
  if (redraw && !engine.app().quit_requested()) {
    draw(engine);
    window_.swap();
  }
}

void SdlFrameBackend::draw(Engine& engine) {
  Impl& s = *impl_;
  const int w = window_.drawable_width(), h = window_.drawable_height();
  s.follow_screen_size(engine, w, h);
  draw_world(engine);
  if (s.ui_ok) s.ui.draw(engine, w, h);
}

RgbaImage SdlFrameBackend::capture(Engine& engine) {
  draw(engine);
  window_.finish();
  return read_framebuffer(window_.drawable_width(), window_.drawable_height());
}

bool SdlFrameBackend::capture_to_file(Engine& engine, const std::string& path, std::string& error) {
  return save_png(capture(engine), path, error);
}

std::vector<std::string> SdlFrameBackend::take_console_lines() { return impl_->console.take_lines(); }

void SdlFrameBackend::show_console_output(const std::string& text) { impl_->console.add_output(text); }

const RenderStats& SdlFrameBackend::render_stats() const { return impl_->renderer.stats(); }

bool SdlFrameBackend::ui_available() const { return impl_->ui_ok; }

void SdlFrameBackend::set_relative_mouse(bool relative) { impl_->input.set_relative_mouse(relative); }

}  // namespace ih
