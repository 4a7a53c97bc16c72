#pragma once
// Applies the application's frame-rate, vertical-sync, frame-queue and antialiasing settings
// when its scene starts, quits on the back key (unless a modal question is up), and can draw
// a frames-per-second overlay.
#include <string>

#include "engine/core/component.h"

namespace ih {

/// Multisample antialiasing levels; the engine receives the numeric value as it stands.
enum class AASetting { None = 0, x2 = 1, x4 = 2, x8 = 3 };

class AppCoreControl : public Component {
  IH_COMPONENT(AppCoreControl)

 public:
  int frameRateLimit = 90;                 ///< target frame rate
  bool showFps = false;                    ///< draw the frames-per-second overlay
  bool enableVsync = false;                ///< wait for one vertical blank per frame
  int maxQueuedFrames = 2;                 ///< frames the renderer may queue ahead
  bool pauseOnFocusLoss = false;           ///< pause when the window loses focus (else run on)
  AASetting antialiasing = AASetting::x4;  ///< multisample antialiasing level

  /// The overlay's text for the current smoothed frame time ("~60 fps"); empty before the
  /// first measured frame.
  std::string fps_text() const;

 protected:
  void start() override;
  void update() override;
  void on_gui() override;

 private:
  // Share of each new frame time in the smoothed one: steady, yet follows a change in a
  // second or so.
  static constexpr float k_fps_smoothing = 0.1f;
  float smoothed_frame_time_ = 0.0f;
};

}  // namespace ih
