#pragma once
// FrameStats: how long the frames of a run took, split into their parts: the distribution of
// each part (median, 95th and 99th percentile, maximum), the frames over the budgets of 90
// and 60 frames a second, and the slowest frames by number and scene. Percentiles come from
// bins a percent wide, so a run of any length keeps the same small memory.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ih {

/// Seconds of one frame's work, by part.
struct FrameTimes {
  double update = 0;   ///< input, the game's components, routines, scene switches, saving
  double physics = 0;  ///< the physics steps
  double render = 0;   ///< building and submitting the picture and the interface (and audio)
  double wait = 0;     ///< handing the finished frame to the driver, waiting for the GPU
  /// The game's own work: everything but the wait.
  double work() const { return update + physics + render; }
  double total() const { return work() + wait; }
};

class FrameStats {
 public:
  /// Work is the game's own share (update, physics and render); Total adds the wait.
  enum Part { Update, Physics, Render, Wait, Work, Total, k_part_count };
  /// The frame budgets counted: 90 and 60 frames a second.
  static constexpr double k_budget_90 = 0.0111;
  static constexpr double k_budget_60 = 0.0167;
  static constexpr size_t k_slowest_kept = 10;

  struct Distribution {
    double median = 0;  ///< seconds, as the other three
    double p95 = 0;
    double p99 = 0;
    double max = 0;
  };
  struct SlowFrame {
    int frame = 0;
    FrameTimes times;
    std::string scene;
  };

  FrameStats();
  /// Adds a frame; `scene` is kept only when it is among the slowest.
  void record(int frame, const FrameTimes& times, const std::string& scene);
  /// Forgets every frame so far.
  void reset();

  int count() const { return count_; }
  Distribution distribution(Part part) const;
  /// Frames whose total went over the budget of 90 (`k_budget_90`) or 60 frames a second.
  int over_90() const { return over_[0]; }
  int over_60() const { return over_[1]; }
  /// Frames whose own work (without the wait) went over those budgets.
  int work_over_90() const { return over_[2]; }
  int work_over_60() const { return over_[3]; }
  /// The slowest frames by total, slowest first (up to k_slowest_kept).
  const std::vector<SlowFrame>& slowest() const { return slowest_; }
  /// The frames with the most work of the game's own, most first (up to k_slowest_kept).
  const std::vector<SlowFrame>& busiest() const { return busiest_; }

  /// Everything on one line: "frames N; median ... ms, p95 ..., p99 ..., max ...; update
  /// a/b/c/d ms, ...; over 11.1 ms N (work N), over 16.7 ms N (work N); worst frame F".
  std::string summary_line() const;
  /// The full report written at the end of a run: a table of the parts, the budget counts,
  /// the worst frame, and the slowest and the busiest frames with their parts and scenes.
  std::string report() const;

 private:
  static constexpr int k_bins = 2000;
  static int bin_of(double seconds);
  static double value_of(int bin);
  double quantile(Part part, double q) const;
  /// Keeps `list` the k_slowest_kept frames with the highest `key`.
  static void keep_top(std::vector<SlowFrame>& list, double (FrameTimes::*key)() const, int frame,
                       const FrameTimes& times, const std::string& scene);

  std::array<std::vector<uint32_t>, k_part_count> bins_;
  std::array<double, k_part_count> max_{};
  int count_ = 0;
  std::array<int, 4> over_{};  // total over 90 and 60 a second, work over 90 and 60
  std::vector<SlowFrame> slowest_;
  std::vector<SlowFrame> busiest_;
};

}  // namespace ih
