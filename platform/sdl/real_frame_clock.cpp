/*
 * Times frames by the gap between steady_clock readings. Both methods move last_ up to now, so
 * discarded time never reaches a later frame.
 */
#include "platform/sdl/real_frame_clock.h"

namespace ih {

RealFrameClock::RealFrameClock() : last_(std::chrono::steady_clock::now()) {}

double RealFrameClock::next_frame_seconds() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  if (first_) {
    first_ = false;
    return 1.0 / 60.0;
  }
  return seconds;
}

void RealFrameClock::discard_elapsed() { last_ = std::chrono::steady_clock::now(); }

}  // namespace ih
