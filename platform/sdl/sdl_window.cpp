/*
 * Opens an SDL window with an OpenGL 3.3 core context and looks after its size, vsync, mode and
 * closing. create() starts the video subsystem, tries the wanted multisampling and then none,
 * checks the GL version, and only then hands the window out; on a failure after the subsystem has
 * started, the destructor cleans up whatever exists. The drawable size is cached, so it has to be
 * refreshed through refresh_size() whenever the window changes size.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/log/log.h"

namespace ih {

namespace {

// Starts from SDL's defaults, so nothing from an earlier attempt or window carries over into this
// one.
void set_context_attributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// A variable that is set but empty counts as missing.
bool has_env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

// Looks only at the environment and does not try to connect to a display.
bool SdlWindow::display_available() { return has_env("DISPLAY") || has_env("WAYLAND_DISPLAY"); }

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options, std::string& error) {
  // The hint only counts when the video subsystem starts, so a driver of our choice needs
  // the subsystem down first (tests try one driver, then another). It overrides
  // SDL_VIDEODRIVER from the environment, which otherwise wins over hints.
  if (!options.video_driver.empty()) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.video_driver.c_str(), SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Made only after the subsystem has started, because the destructor stops it; from here on,
  // returning nullptr undoes everything.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Asking for 4 samples gives the attempts 4, then 0; asking for none gives the single attempt 0.
  std::vector<int> attempts{options.msaa_samples > 0 ? options.msaa_samples : 0};
  if (attempts[0] > 0) attempts.push_back(0);
  std::string last_error;
  for (const int samples : attempts) {
    // Multisampling is part of the pixel format, so it has to be asked for before the
    // window exists; a refusal shows up as a failed window or context.
    set_context_attributes(samples);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
      last_error = SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      last_error = SDL_GetError();
      // The pixel format belongs to the window, so the next attempt needs a new one.
      SDL_DestroyWindow(window);
      continue;
    }
    // Stored only when both exist, so a null window after the loop means every attempt failed.
    w->window_ = window;
    w->context_ = context;
    // The driver may grant a different number of samples than asked for, so the granted one is
    // kept.
    int got = 0;
    if (samples > 0 && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) w->msaa_samples_ = got;
    // Reached with a lower count only after the first attempt failed, so last_error still says
    // why.
    if (samples != attempts[0]) {
      Log::warning("no " + std::to_string(attempts[0]) + "x multisampling here (" + last_error +
                   "); drawing without it");
    }
    break;
  }
  if (!w->window_) {
    error = "cannot open an OpenGL 3.3 window: " + last_error;
    return nullptr;  // the destructor stops the video subsystem again
  }
  // The version is ten times the major number plus the minor: 33 is 3.3, and a driver at 21 is
  // reported as 2.1. Creating the context also made it current, which this query needs.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;  // the destructor closes the window
  }
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->gl_renderer_ = renderer ? renderer : "";
  if (w->msaa_samples_ > 0) glEnable(GL_MULTISAMPLE);
  w->set_vsync(options.vsync_count);
  w->refresh_size();
  return w;
}

// The context goes before its window and the window before the subsystem. Either handle may be
// null when create() gave up early.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned SdlWindow::id() const { return SDL_GetWindowID(window_); }

int SdlWindow::window_width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlWindow::window_height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// Falls back to the window's size when the drawable reports an empty one.
void SdlWindow::refresh_size() {
  SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
  if (drawable_w_ <= 0 || drawable_h_ <= 0) SDL_GetWindowSize(window_, &drawable_w_, &drawable_h_);
}

// Zero or less turns vsync off, 1 prefers the adaptive kind, and a higher count waits that many
// refreshes per swap: 2 on a 60 Hz screen gives 30 frames a second. If the driver refuses the
// count, plain vsync is tried, then none. vsync_ records the mode but not the count, so a fallback
// from 2 to 1 still reads as On. The interval applies to the current context.
void SdlWindow::set_vsync(int count) {
  if (count <= 0) {
    SDL_GL_SetSwapInterval(0);
    vsync_ = VsyncMode::Off;
    return;
  }
  // Adaptive vsync tears a late frame instead of halving the frame rate.
  if (count == 1 && SDL_GL_SetSwapInterval(-1) == 0) {
    vsync_ = VsyncMode::Adaptive;
  } else if (SDL_GL_SetSwapInterval(count) == 0 || SDL_GL_SetSwapInterval(1) == 0) {
    vsync_ = VsyncMode::On;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = VsyncMode::Off;
  }
}

// Flags of 0 mean an ordinary window, which any mode other than the two below gets. On failure the
// cached size is left as it was.
bool SdlWindow::set_mode(WindowMode mode) {
  Uint32 flags = 0;
  if (mode == WindowMode::Borderless) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (mode == WindowMode::Fullscreen) {
    // The exclusive mode takes the desktop's own resolution, so nothing is stretched.
    SDL_DisplayMode desktop;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Set before the switch, because SDL uses the window's display mode when it enters exclusive
    // fullscreen.
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0) SDL_SetWindowDisplayMode(window_, &desktop);
    flags = SDL_WINDOW_FULLSCREEN;
  }
  if (SDL_SetWindowFullscreen(window_, flags) != 0) {
    Log::warning(std::string("cannot change the window mode: ") + SDL_GetError());
    return false;
  }
  // The drawable may have a new size now, and callers may read it before the resize event arrives.
  refresh_size();
  return true;
}

// SDL reports a rate of 0 when it does not know it; that and a failed query both give 60, so the
// result is always positive.
int SdlWindow::refresh_rate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

// Blocks until the GPU has carried out every command issued so far.
void SdlWindow::finish() { glFinish(); }

void SdlWindow::show() { SDL_ShowWindow(window_); }

bool SdlWindow::shown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

}  // namespace ih
