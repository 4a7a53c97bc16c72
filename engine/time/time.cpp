/*
 * Advances the game's clocks once a frame and tells the caller how many fixed steps are due.
 * begin_frame() adds the uncapped duration to the real clock, then caps and scales it for the
 * others; the Time functions forward to the current engine's TimeState.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/engine.h"

namespace ih {

int TimeState::begin_frame(double real_seconds) {
  real_seconds = std::max(0.0, real_seconds);
  ++frame_count_;
  realtime_ += real_seconds;
  // Long stalls (a debugger, a slow load) are capped so the game does not jump ahead.
  unscaled_delta_ = std::min(real_seconds, static_cast<double>(maximum_delta_));
  unscaled_time_ += unscaled_delta_;
  delta_ = unscaled_delta_ * time_scale_;
  time_ += delta_;
  fixed_accumulator_ += delta_;
  int steps = 0;
  // The remainder carries over: at 1/60 s a frame and 0.02 s a step, the first frame yields no
  // step and the second yields one. The tolerance keeps rounding from delaying a due step.
  while (fixed_accumulator_ + 1e-9 >= fixed_delta_) {
    fixed_accumulator_ -= fixed_delta_;
    ++steps;
  }
  return steps;
}

float TimeState::delta_time() const {
  return in_fixed_step_ ? fixed_delta_ : static_cast<float>(delta_);
}

// The floor matters to the loop in begin_frame(): a zero step would never drain the accumulator.
void TimeState::set_fixed_delta_time(float seconds) { fixed_delta_ = std::max(seconds, 1e-4f); }

float Time::delta_time() { return Engine::current().time().delta_time(); }
float Time::unscaled_delta_time() { return Engine::current().time().unscaled_delta_time(); }
float Time::time() { return Engine::current().time().time(); }
float Time::unscaled_time() { return Engine::current().time().unscaled_time(); }
float Time::realtime_since_startup() { return Engine::current().time().realtime_since_startup(); }
float Time::time_scale() { return Engine::current().time().time_scale(); }
void Time::set_time_scale(float scale) { Engine::current().time().set_time_scale(scale); }
int Time::frame_count() { return Engine::current().time().frame_count(); }
float Time::fixed_delta_time() { return Engine::current().time().fixed_delta_time(); }

}  // namespace ih
