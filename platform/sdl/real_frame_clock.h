#pragma once
// RealFrameClock: frame durations from the wall clock, for a window where the game runs in
// real time.
#include <chrono>

#include "engine/time/time.h"

namespace ih {

class RealFrameClock final : public FrameClock {
 public:
  RealFrameClock();
  /// Seconds since the previous call (since construction for the first).
  double next_frame_seconds() override;
  /// Forgets the time since the last frame (a pause), so the next frame is not a long one.
  void discard_elapsed();

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace ih
