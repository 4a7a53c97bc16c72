#include "platform/sdl/real_frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sdl/frame_pacer.h"

namespace ih::test {
namespace {

using namespace std::chrono_literals;

TEST(RealFrameClockTest, FirstFrameIsNominalThenTheWallClockCountsAndPausesAreDropped) {
  RealFrameClock clock;
  std::this_thread::sleep_for(30ms);  // start-up time before the loop is not a frame
  EXPECT_DOUBLE_EQ(clock.next_frame_seconds(), 1.0 / 60.0);
  std::this_thread::sleep_for(20ms);
  EXPECT_GE(clock.next_frame_seconds(), 0.020);
  std::this_thread::sleep_for(50ms);
  clock.discard_elapsed();  // a pause: the frame after it is short again
  EXPECT_LT(clock.next_frame_seconds(), 0.050);
}

TEST(RealFrameClockTest, PacerHoldsEachFrameToItsLength) {
  FramePacer pacer;
  pacer.reset();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) pacer.wait(0.010);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
  // No frame length: no sleeping at all.
  const auto free_start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) pacer.wait(0.0);
  EXPECT_LT(std::chrono::steady_clock::now() - free_start, 30ms);
}

}  // namespace
}  // namespace ih::test
