// Frame-time statistics: the distribution of each part, the budget counts, the slowest
// frames, and that the engine files each part of a frame where it belongs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "recorder.h"

namespace ih::test {
namespace {

constexpr double k_ms = 0.001;

TEST(FrameStatsTest, PercentilesBudgetsAndTheSlowestFrames) {
  FrameStats stats;
  EXPECT_EQ(stats.summary_line().rfind("frames 0;", 0), 0u) << "no frame yet reads as zeros";
  EXPECT_EQ(stats.distribution(FrameStats::Total).p99, 0.0);

  // Frames 1..200: update takes 0.1 ms times the frame's number and 0.05 ms more, physics a
  // steady 0.5 ms, no render and no wait (a headless run); frame 150 waits 30 ms for the driver.
  for (int frame = 1; frame <= 200; ++frame) {
    FrameTimes t;
    t.update = (0.1 * frame + 0.05) * k_ms;
    t.physics = 0.5 * k_ms;
    if (frame == 150) t.wait = 30 * k_ms;
    stats.record(frame, t, frame < 100 ? "boot" : "1");
  }
  EXPECT_EQ(stats.count(), 200);

  struct Expect {
    FrameStats::Part part;
    double median, p95, p99, max;  // ms
  };
  const Expect table[] = {
      {FrameStats::Update, 10.05, 19.05, 19.85, 20.05},
      {FrameStats::Physics, 0.5, 0.5, 0.5, 0.5},
      {FrameStats::Render, 0, 0, 0, 0},
      {FrameStats::Wait, 0, 0, 0, 30.0},
      {FrameStats::Work, 10.55, 19.55, 20.35, 20.55},
      {FrameStats::Total, 10.55, 19.65, 20.45, 45.55},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.part);
    const FrameStats::Distribution d = stats.distribution(e.part);
    // Percentiles are read from bins a percent wide; the maximum is exact.
    EXPECT_NEAR(d.median, e.median * k_ms, e.median * k_ms * 0.01 + 1e-9);
    EXPECT_NEAR(d.p95, e.p95 * k_ms, e.p95 * k_ms * 0.01 + 1e-9);
    EXPECT_NEAR(d.p99, e.p99 * k_ms, e.p99 * k_ms * 0.01 + 1e-9);
    EXPECT_NEAR(d.max, e.max * k_ms, 1e-12);
  }

  // Over 11.1 ms: the frames whose 0.1 n + 0.55 exceeds it, n >= 106 (95 frames); over
  // 16.7 ms: n >= 162 (39 frames) and frame 150 with its wait.
  EXPECT_EQ(stats.over_90(), 95);
  EXPECT_EQ(stats.over_60(), 40);
  EXPECT_EQ(stats.work_over_90(), 95);
  EXPECT_EQ(stats.work_over_60(), 39) << "frame 150 only waited";

  ASSERT_EQ(stats.slowest().size(), FrameStats::k_slowest_kept);
  EXPECT_EQ(stats.slowest()[0].frame, 150);
  EXPECT_EQ(stats.slowest()[0].scene, "1");
  for (size_t i = 1; i < stats.slowest().size(); ++i) {
    EXPECT_EQ(stats.slowest()[i].frame, 201 - static_cast<int>(i)) << "then the latest, slowest first";
  }
  ASSERT_EQ(stats.busiest().size(), FrameStats::k_slowest_kept);
  for (size_t i = 0; i < stats.busiest().size(); ++i) {
    EXPECT_EQ(stats.busiest()[i].frame, 200 - static_cast<int>(i)) << "the wait is no work";
  }

  const std::string line = stats.summary_line();
  for (const char* part : {"frames 200; median ", "p99 20.", "max 45.55 ms", "; update ", ", physics 0.50/",
                           ", wait 0.00/0.00/0.00/30.00 ms", "; over 11.1 ms 95 (work 95), over 16.7 ms 40 (work 39)",
                           "; worst frame 150"}) {
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  }
  const std::string report = stats.report();
  EXPECT_EQ(report.rfind("frames 200\n", 0), 0u) << report;
  EXPECT_NE(report.find("worst frame 150\n"), std::string::npos) << report;
  EXPECT_NE(report.find("     150     45.55     15.05      0.50      0.00     30.00  1\n"), std::string::npos)
      << report;

  stats.reset();
  EXPECT_EQ(stats.count(), 0);
  EXPECT_TRUE(stats.slowest().empty());
}

/// A backend whose drawing and swapping take known times.
class SlowBackend : public FrameBackend {
 public:
  void render(Engine&) override { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }
  void swap(Engine&) override { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
};

TEST(FrameStatsTest, TheEngineFilesEveryFrameAndItsParts) {
  Engine engine(quiet_options());
  engine.run_frames(3);
  EXPECT_EQ(engine.frame_stats().count(), 3);
  EXPECT_EQ(engine.frame_stats().distribution(FrameStats::Wait).max, 0.0) << "no backend, no wait";

  SlowBackend backend;
  engine.set_backend(&backend);
  engine.step_frame();
  engine.set_backend(nullptr);
  ASSERT_EQ(engine.frame_stats().count(), 4);
  const FrameStats::SlowFrame& slow = engine.frame_stats().slowest().front();
  EXPECT_EQ(slow.frame, 4);
  EXPECT_GE(slow.times.wait, 0.025) << "the swap is the driver's wait";
  EXPECT_GE(slow.times.render, 0.004);
  EXPECT_LT(slow.times.render, slow.times.wait) << "the swap is not counted as drawing";
  EXPECT_GE(engine.frame_stats().over_60(), 1);
}

}  // namespace
}  // namespace ih::test
