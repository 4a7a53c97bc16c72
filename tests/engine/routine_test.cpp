/*
 * Tests coroutines and named delayed calls that belong to a component. Host provides one small
 * routine per kind of wait and writes to notes when it gets past it; the tests start routines,
 * move the engine's time and compare the notes. A routine runs at once up to its first wait, and
 * the engine resumes it later during a frame. Its life is tied to the component: disabling,
 * deactivating or destroying the host ends it for good.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ih::test {
namespace {

// Hosts routines and delayed calls for the tests; notes what happened when.
class Host : public Component {
  IH_COMPONENT(Host)
  std::vector<std::string> notes;
  // Read by the predicate in gated(); a test opens it from outside between two frames.
  bool gate = false;

  Routine scaled_wait() {
    co_await seconds(1.0f);
    notes.push_back("scaled");
  }
  Routine real_wait() {
    co_await realtime(1.0f);
    notes.push_back("real");
  }
  Routine frames() {
    notes.push_back(std::string("f").append(std::to_string(Time::frame_count())));
    co_await next_frame();
    notes.push_back(std::string("f").append(std::to_string(Time::frame_count())));
  }
  Routine gated() {
    // The lambda reads gate through this, so the routine must not outlive its Host.
    co_await until([this] { return gate; });
    notes.push_back("gate open");
  }
  Routine end_frame() {
    co_await end_of_frame();
    notes.push_back("end of frame " + std::to_string(Time::frame_count()));
  }
  Routine child() {
    notes.push_back("child begins");
    co_await seconds(0.5f);
    notes.push_back("child ends");
  }
  Routine parent() {
    // The child becomes a routine of its own while the parent waits, so the engine counts two
    // running.
    co_await child();
    notes.push_back("parent goes on");
  }
  Routine stops_itself() {
    notes.push_back("before");
    // Called from inside the routine being stopped, so its coroutine frame can't be freed yet. The
    // body runs on to the next wait and is not resumed after that.
    stop_all_routines();
    co_await next_frame();
    notes.push_back("never");
  }
  void OffHeadShot() { notes.push_back("OffHeadShot at " + std::to_string(Time::frame_count())); }
  void tick() { notes.push_back("tick"); }

 private:
  // invoke() finds operations by these names, so a method missing here can't be called by name.
  static void bind(MessageTable& t) {
    t.on("OffHeadShot", &Host::OffHeadShot);
    t.on("tick", &Host::tick);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine{quiet_options()};
  // Needs engine to be declared above it, since members are initialized in order of declaration.
  Host& host = engine.create_object("host").add_component<Host>();
  bool has(const std::string& note) const {
    return std::find(host.notes.begin(), host.notes.end(), note) != host.notes.end();
  }
};

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  host.start_routine(host.scaled_wait());
  host.start_routine(host.real_wait());
  engine.time().set_time_scale(0.0f);
  // Two seconds pass in real time but none in scaled time, so only the realtime wait of one second
  // ends.
  engine.advance(2.0);
  EXPECT_TRUE(has("real"));
  EXPECT_FALSE(has("scaled"));
  engine.time().set_time_scale(1.0f);
  engine.advance(0.9);
  EXPECT_FALSE(has("scaled"));
  // Together 1.1 scaled seconds have now passed, just over the wait of 1.0. The frozen time before
  // did not count.
  engine.advance(0.2);
  EXPECT_TRUE(has("scaled"));
}

TEST_F(RoutineTest, NextFrameUntilAndEndOfFrame) {
  engine.step_frame();  // frame 1
  host.start_routine(host.frames());
  host.start_routine(host.gated());
  host.start_routine(host.end_frame());
  engine.step_frame();  // frame 2
  // "f1" was written inside start_routine(), before the second frame began. The end of frame wait
  // comes last although all three routines were started together.
  EXPECT_EQ(host.notes, (std::vector<std::string>{"f1", "f2", "end of frame 2"}));
  engine.run_frames(5);
  EXPECT_FALSE(has("gate open"));
  host.gate = true;
  engine.step_frame();
  EXPECT_TRUE(has("gate open"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
  host.start_routine(host.parent());
  EXPECT_EQ(host.notes, std::vector<std::string>{"child begins"});
  engine.advance(0.6);
  EXPECT_EQ(host.notes, (std::vector<std::string>{"child begins", "child ends", "parent goes on"}));
  // Finished routines are removed from the count, the awaited child included.
  EXPECT_EQ(engine.routines().running_count(host), 0u);
}

TEST_F(RoutineTest, DisablingOrDeactivatingStopsRoutines) {
  host.start_routine(host.scaled_wait());
  host.set_enabled(false);
  // Enabling again does not bring the routine back; code that needs it has to start it anew.
  host.set_enabled(true);
  engine.advance(1.5);
  EXPECT_FALSE(has("scaled"));

  host.start_routine(host.parent());
  host.game_object().set_active(false);
  host.game_object().set_active(true);
  engine.advance(1.0);
  EXPECT_FALSE(has("child ends"));
  EXPECT_FALSE(has("parent goes on"));
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndFreesThem) {
  host.start_routine(host.parent());
  EXPECT_EQ(engine.routines().running_count(), 2u);
  // After the next frame the host reference of the fixture dangles, so the test only asks the
  // engine from here on.
  engine.destroy(host.game_object());
  engine.step_frame();
  EXPECT_EQ(engine.routines().running_count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  host.start_routine(host.stops_itself());
  engine.run_frames(3);
  EXPECT_EQ(host.notes, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
  host.game_object().set_active(false);
  // The returned handle tests as false, which lets a caller notice that nothing was started.
  EXPECT_FALSE(host.start_routine(host.scaled_wait()));
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "is inactive"));
}

TEST_F(RoutineTest, DelayedCallsCountScaledTimeAndCanBeCancelled) {
  host.invoke("OffHeadShot", 0.5f);
  EXPECT_TRUE(host.is_invoking("OffHeadShot"));
  engine.time().set_time_scale(0.0f);
  engine.advance(1.0);
  EXPECT_TRUE(host.notes.empty());
  engine.time().set_time_scale(1.0f);
  // Slightly more than the delay of 0.5, so the call is due whatever rounding the frame steps
  // bring.
  engine.advance(0.51);
  ASSERT_EQ(host.notes.size(), 1u);
  EXPECT_FALSE(host.is_invoking("OffHeadShot"));

  host.notes.clear();
  host.invoke("OffHeadShot", 0.5f);
  host.cancel_invoke("OffHeadShot");
  engine.advance(1.0);
  EXPECT_TRUE(host.notes.empty());
}

TEST_F(RoutineTest, RepeatingCallAndUnknownName) {
  host.invoke_repeating("tick", 0.0f, 0.25f);
  engine.advance(1.0);
  const auto ticks = std::count(host.notes.begin(), host.notes.end(), "tick");
  // Calls are due at 0, 0.25, 0.5, 0.75 and 1.0. Whether the last one still falls inside the
  // second depends on rounding, so 4 and 5 are both accepted.
  EXPECT_GE(ticks, 4);
  EXPECT_LE(ticks, 5);
  // Without a name this cancels all pending calls of the component.
  host.cancel_invoke();
  host.notes.clear();
  engine.advance(1.0);
  EXPECT_TRUE(host.notes.empty());

  host.invoke("no_such_operation", 0.1f);
  // The error is logged by invoke() itself and not when the delay is over, so no frame is needed.
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "has no operation \"no_such_operation\""));
}

}  // namespace
}  // namespace ih::test
