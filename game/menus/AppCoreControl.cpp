#include "game/menus/AppCoreControl.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/ui/cursor_release.h"

namespace ih {

void AppCoreControl::start() {
  AppServices& app = Application::services();
  app.run_in_background = !pauseOnFocusLoss;
  app.target_frame_rate = frameRateLimit;
  app.quality.vsync_count = enableVsync ? 1 : 0;
  app.max_queued_frames = maxQueuedFrames;
  // The level's number, not its sample count: x4 asks for 2, as the game always did.
  app.msaa_override = static_cast<int>(antialiasing);
}

void AppCoreControl::update() {
  const float frame = Time::unscaled_delta_time();
  if (frame > 0) {
    smoothed_frame_time_ =
        smoothed_frame_time_ > 0
            ? smoothed_frame_time_ + (frame - smoothed_frame_time_) * k_fps_smoothing
            : frame;
  }
  // A question on screen (the consent dialog) keeps the key: only its own answers act.
  if (Input::get_key_down(KeyCode::Escape) && !CursorRelease::topmost(game_object().engine())) Application::quit();
}

std::string AppCoreControl::fps_text() const {
  if (smoothed_frame_time_ <= 0) return {};
  std::string text = "~";
  text += std::to_string(std::lround(1.0f / smoothed_frame_time_));
  return text + " fps";
}

void AppCoreControl::on_gui() {
  if (!showFps) return;
  const std::string text = fps_text();
  if (text.empty()) return;
  const Camera* camera = Camera::main();
  const Vec2 screen = camera ? camera->screen_size : Vec2(1920, 1080);
  Gui::label(Rect{0, 0, screen.x, screen.y}, text);
}

}  // namespace ih
