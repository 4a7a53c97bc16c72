#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace ih::test {
namespace {

TEST(FramePacerTest, FrameTimeToHoldFor) {
  struct Case {
    int target;
    bool vsync;
    int refresh;
    double seconds;
  };
  const Case cases[] = {
      {90, false, 60, 1.0 / 90},  // no vsync: the target sets the pace
      {90, true, 60, 0.0},        // vsync at 60 is slower than the target already
      {30, true, 60, 1.0 / 30},   // a target below the refresh needs sleeps despite vsync
      {60, true, 60, 0.0},
      {-1, true, 144, 0.0},       // no target: vsync paces
      {-1, false, 144, 1.0 / 144},  // no target, no vsync: the display rate keeps a core free
      {-1, false, 0, 1.0 / 60},
      {0, false, 60, 1.0 / 60},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FramePacer::frame_seconds(c.target, c.vsync, c.refresh), c.seconds)
        << c.target << " fps, vsync " << c.vsync << ", " << c.refresh << " Hz";
  }
}

}  // namespace
}  // namespace ih::test
