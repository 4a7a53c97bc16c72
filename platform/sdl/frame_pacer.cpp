#include "platform/sdl/frame_pacer.h"

#include <thread>

namespace ih {

double FramePacer::frame_seconds(int target_frame_rate, bool vsync_paces, int refresh_rate) {
  if (target_frame_rate > 0) {
    // Vsync already holds frames to the refresh; only a lower target needs sleeps.
    if (vsync_paces && refresh_rate > 0 && target_frame_rate >= refresh_rate) return 0.0;
    return 1.0 / target_frame_rate;
  }
  // No target: vsync paces, or without it the display's rate keeps a core from spinning.
  if (vsync_paces) return 0.0;
  return 1.0 / (refresh_rate > 0 ? refresh_rate : 60);
}

void FramePacer::wait(double frame_seconds) {
  const auto now = std::chrono::steady_clock::now();
  if (frame_seconds > 0) {
    const auto due = frame_start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(frame_seconds));
    if (due > now) {
      std::this_thread::sleep_until(due);
      // Keep the schedule, unless we fell a whole frame behind (then start afresh).
      frame_start_ = due;
      return;
    }
  }
  frame_start_ = now;
}

void FramePacer::reset() { frame_start_ = std::chrono::steady_clock::now(); }

}  // namespace ih
