#pragma once
// RealFrameClock: frame durations from the wall clock, for a window where the game runs in
// real time.
#include <chrono>

#include "engine/time/time.h"

namespace ih {

class RealFrameClock final : public FrameClock {
 public:
  RealFrameClock();
  /// Seconds since the previous call; the first frame counts as one at 60 fps, since
  /// nothing before it was timed.
  double next_frame_seconds() override;
  /// Forgets the time since the last frame (a pause), so the next frame is not a long one.
  void discard_elapsed();

 private:
  std::chrono::steady_clock::time_point last_;
  bool first_ = true;
};

}  // namespace ih
