#pragma once
// Frame time: scaled and unscaled deltas, clocks, time scale, frame count and fixed steps.
#include <cstdint>

namespace ih {

/// Where frame durations come from: a fixed step when headless, the wall clock in a window.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Real seconds since the previous frame.
  virtual double next_frame_seconds() = 0;
};

/// Every frame lasts exactly `seconds`: deterministic, for tests and the headless demo.
class FixedFrameClock final : public FrameClock {
 public:
  explicit FixedFrameClock(double seconds = 1.0 / 60.0) : seconds_(seconds) {}
  double next_frame_seconds() override { return seconds_; }
  double seconds() const { return seconds_; }

 private:
  double seconds_;
};

class TimeState {
 public:
  /// Starts a frame that lasted `real_seconds`; returns how many fixed steps are due.
  int begin_frame(double real_seconds);

  float delta_time() const;
  float unscaled_delta_time() const { return static_cast<float>(unscaled_delta_); }
  float time() const { return static_cast<float>(time_); }
  double time_precise() const { return time_; }
  float unscaled_time() const { return static_cast<float>(unscaled_time_); }
  float realtime_since_startup() const { return static_cast<float>(realtime_); }
  double realtime_precise() const { return realtime_; }
  float time_scale() const { return time_scale_; }
  /// Negative values are refused (kept at 0); scale applies from the next frame.
  void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0.0f : scale; }
  int frame_count() const { return frame_count_; }
  float fixed_delta_time() const { return fixed_delta_; }
  void set_fixed_delta_time(float seconds);
  float maximum_delta_time() const { return maximum_delta_; }
  void set_maximum_delta_time(float seconds) { maximum_delta_ = seconds; }
  bool in_fixed_step() const { return in_fixed_step_; }
  void set_in_fixed_step(bool in_step) { in_fixed_step_ = in_step; }

 private:
  double delta_ = 0;
  double unscaled_delta_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  double realtime_ = 0;
  double fixed_accumulator_ = 0;
  float time_scale_ = 1.0f;
  float fixed_delta_ = 0.02f;
  float maximum_delta_ = 1.0f / 3.0f;
  int frame_count_ = 0;
  bool in_fixed_step_ = false;
};

/// Façade over the current engine's time, so game code reads `Time::delta_time()`.
struct Time {
  static float delta_time();
  static float unscaled_delta_time();
  static float time();
  static float unscaled_time();
  static float realtime_since_startup();
  static float time_scale();
  static void set_time_scale(float scale);
  static int frame_count();
  static float fixed_delta_time();
};

}  // namespace ih
