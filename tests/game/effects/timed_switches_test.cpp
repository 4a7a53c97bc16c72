// The two timed switches an effect carries to take itself away: one counts real time and runs
// on under a paused game, the other counts game time and waits for the game to run again.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/effects/MakeDisableAfterSomeTime.h"
#include "game/effects/diable_after.h"

namespace ih {
namespace {

/// Frames until `o` is off (at most `limit`; `limit` + 1 when it stays on).
int frames_until_off(Engine& engine, Object& o, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    engine.step_frame();
    if (!o.active_self()) return frame;
  }
  return limit + 1;
}

TEST(TimedSwitches, TheRealTimeOneSwitchesOffUnderAPauseTheGameTimeOneWaitsForTheGame) {
  struct Case {
    const char* name;
    bool real_time;
    float time_scale;
    int frames_expected;  // 60 frames a second
  } cases[] = {
      {"real time, game running", true, 1, 60},
      {"real time, game paused", true, 0, 60},
      {"game time, game running", false, 1, 90},
      {"game time, game paused", false, 0, 241},  // still on after four seconds
      {"game time, half speed", false, 0.5f, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine{EngineOptions::quiet()};
    engine.time().set_time_scale(c.time_scale);
    Object& effect = engine.create_object("Effect");
    // Defaults: a second of real time, a second and a half of game time.
    if (c.real_time) {
      EXPECT_EQ(effect.add_component<MakeDisableAfterSomeTime>().WaitTime, 1.0f);
    } else {
      EXPECT_EQ(effect.add_component<diable_after>().disable_after, 1.5f);
    }
    // One frame of slack either way for the frame the wait ends in.
    EXPECT_NEAR(frames_until_off(engine, effect, 240), c.frames_expected, 1);
  }
}

TEST(TimedSwitches, EachShowingGetsItsFullTime) {
  for (bool real_time : {true, false}) {
    SCOPED_TRACE(real_time ? "MakeDisableAfterSomeTime" : "diable_after");
    Engine engine{EngineOptions::quiet()};
    Object& effect = engine.create_object("Effect");
    if (real_time) {
      effect.add_component<MakeDisableAfterSomeTime>().WaitTime = 1.5f;
    } else {
      effect.add_component<diable_after>();
    }
    // Switched off by someone else after a second, and on again at once.
    engine.run_frames(60);
    effect.set_active(false);
    effect.set_active(true);
    // The first showing's wait is gone: the second lasts its own second and a half.
    EXPECT_NEAR(frames_until_off(engine, effect, 240), 90, 1);
    // Off and left off: nothing switches it on.
    engine.run_frames(120);
    EXPECT_FALSE(effect.active_self());
  }
}

TEST(TimedSwitches, DisableIsAnOperationButtonsAndMessagesReach) {
  Engine engine{EngineOptions::quiet()};
  Object& effect = engine.create_object("Effect");
  effect.add_component<diable_after>().disable_after = 100;
  engine.step_frame();
  effect.send_message("disable");
  EXPECT_FALSE(effect.active_self());
}

}  // namespace
}  // namespace ih
