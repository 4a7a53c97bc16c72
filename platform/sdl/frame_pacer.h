#pragma once
// FramePacer: holds frames to a target rate by sleeping out what is left of each frame's
// time, for when vsync does not pace the loop (off, refused, or slower than the target).
#include <chrono>

namespace ih {

class FramePacer {
 public:
  /// Seconds one frame should last for a target rate (0 when it should not be held).
  static double frame_seconds(int target_frame_rate, bool vsync_paces, int refresh_rate);

  /// Sleeps until `frame_seconds` have passed since the previous call returned.
  void wait(double frame_seconds);
  /// Starts counting from now (after a pause).
  void reset();

 private:
  std::chrono::steady_clock::time_point frame_start_ = std::chrono::steady_clock::now();
};

}  // namespace ih
