/*
 * Checks when a component's life-cycle calls arrive: awake and on_enable as soon as its object is
 * active, start and the updates when a frame is stepped, on_disable and on_destroy at switch-off
 * and removal. Recorders write "label.call" entries into one shared journal, and entries_of picks
 * out one label's calls without the label. The tests step the engine by hand and compare the
 * journal, or the Ref handles, so the number of frames stepped is part of what they expect.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ih::test {
namespace {

using Steps = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // before the engine: its shutdown still reports on_disable/on_destroy
  Engine engine{quiet_options()};
  Recorder& add(Object& o, const std::string& label) {
    return o.add_component<Recorder>(journal, label);
  }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdatesInOrder) {
  Object& o = engine.create_object("o");
  add(o, "a");
  EXPECT_EQ(entries_of(journal, "a"), (Steps{"awake", "on_enable"}));
  engine.step_frame();
  engine.step_frame();
  const Steps frames = entries_of(journal, "a");
  // 1/60 s frames with a 0.02 s fixed step: the first frame has no fixed step, the second one.
  EXPECT_EQ(frames, (Steps{"awake", "on_enable", "start", "update", "late_update",
                           "fixed_update", "update", "late_update"}));
}

// While the object is inactive even awake is held back, so a whole frame leaves the journal empty;
// activation then makes both calls at once, without waiting for a frame.
TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  Object& o = engine.create_object("o");
  o.set_active(false);
  add(o, "a");
  engine.step_frame();
  EXPECT_TRUE(journal.empty());
  o.set_active(true);
  EXPECT_EQ(entries_of(journal, "a"), (Steps{"awake", "on_enable"}));
  engine.step_frame();
  // Entries 0 and 1 are awake and on_enable, so index 2 is the first call made by the frame.
  EXPECT_EQ(entries_of(journal, "a").at(2), "start");
  o.set_active(false);
  EXPECT_EQ(entries_of(journal, "a").back(), "on_disable");
  o.set_active(true);
  // Awake and start happen once per life; enable happens again.
  const Steps all = entries_of(journal, "a");
  EXPECT_EQ(std::count(all.begin(), all.end(), "awake"), 1);
  EXPECT_EQ(all.back(), "on_enable");
  engine.step_frame();
  const Steps after = entries_of(journal, "a");
  EXPECT_EQ(std::count(after.begin(), after.end(), "start"), 1);
}

// The child's own flag stays true; only the inactive parent holds it back.
TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  Object& parent = engine.create_object("parent");
  Object& child = engine.create_object("child", &parent.transform());
  parent.set_active(false);
  add(child, "c");
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  EXPECT_TRUE(journal.empty());
  // Added after the child's recorder, yet expected first below: the order follows the hierarchy,
  // not the order of adding.
  add(parent, "p");
  parent.set_active(true);
  // Parents first, then children.
  EXPECT_EQ(journal, (Steps{"p.awake", "p.on_enable", "c.awake", "c.on_enable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Object& host = engine.create_object("host");
  Recorder& h = add(host, "h");
  bool spawned = false;
  h.on_update = [&] {
    // Without this guard the second frame's update would create another "n" recorder and add its
    // calls to the same label.
    if (spawned) return;
    spawned = true;
    Object& late = engine.create_object("late");
    add(late, "n");
  };
  // The new object appears in the middle of this frame's updates, so it gets neither start nor
  // late_update until the next one.
  engine.step_frame();
  EXPECT_EQ(entries_of(journal, "n"), (Steps{"awake", "on_enable"}));
  engine.step_frame();
  EXPECT_EQ(entries_of(journal, "n"), (Steps{"awake", "on_enable", "start", "fixed_update",
                                             "update", "late_update"}));
}

class Reader : public Component {
  IH_COMPONENT(Reader)
  int value = 0;
  int* seen = nullptr;

 protected:
  // Writes through seen without a check, so seen must be set before awake runs. On an active
  // object outside a batch, add_component would call awake before the caller could set it.
  void awake() override { *seen = value; }
};

TEST_F(LifecycleTest, BatchDefersAwakeUntilFieldsAreSet) {
  // A value that awake would not write here, so -1 inside the batch shows that awake has not run
  // yet.
  int seen_value = -1;
  {
    CreationBatch batch(engine);
    Object& o = engine.create_object("o");
    Reader& r = o.add_component<Reader>();
    r.seen = &seen_value;
    r.value = 7;
    EXPECT_EQ(seen_value, -1);
  }
  EXPECT_EQ(seen_value, 7);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  Object& o = engine.create_object("o");
  {
    // The batch lets set_enabled(false) come before awake; otherwise on_enable would already be in
    // the journal. Start is also held back until the component is enabled.
    CreationBatch batch(engine);
    add(o, "a").set_enabled(false);
  }
  engine.step_frame();
  EXPECT_EQ(entries_of(journal, "a"), (Steps{"awake"}));
  o.get_component<Recorder>()->set_enabled(true);
  engine.step_frame();
  // Second frame: it has the first fixed step.
  EXPECT_EQ(entries_of(journal, "a"),
            (Steps{"awake", "on_enable", "start", "fixed_update", "update", "late_update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRunsDisableThenDestroy) {
  Object& parent = engine.create_object("parent");
  Object& child = engine.create_object("child", &parent.transform());
  add(parent, "p");
  add(child, "c");
  engine.step_frame();
  // Drops the calls of the first frame, so that what is found below comes from the destruction and
  // the frame that carries it out.
  journal.clear();
  // Only the parent is passed to destroy; the second handle shows that the child goes with it.
  Ref<Object> parent_ref(parent), child_ref(child);
  engine.destroy(parent);
  EXPECT_TRUE(parent_ref) << "alive until the end of the frame";
  EXPECT_TRUE(parent.destroy_requested());
  engine.step_frame();
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref) << "children die with their parent";
  EXPECT_EQ(journal.back(), "c.on_destroy");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "p.on_disable"), journal.end());
}

TEST_F(LifecycleTest, TimedDestroyCountsScaledTime) {
  Object& o = engine.create_object("o");
  Ref<Object> ref(o);
  engine.destroy(o, 0.5f);
  // At scale 0 these 60 frames add nothing to the countdown, though they are twice as many as the
  // delay needs at normal speed.
  engine.time().set_time_scale(0.0f);
  engine.run_frames(60);
  EXPECT_TRUE(ref);
  engine.time().set_time_scale(1.0f);
  // 29 frames of 1/60 s make about 0.483 s, short of 0.5 s; two more make about 0.517 s. Skipping
  // the check at exactly 30 frames keeps rounding from deciding the result.
  engine.run_frames(29);
  EXPECT_TRUE(ref);
  engine.run_frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyedReferenceInsideAListReadsEmpty) {
  std::vector<Ref<Recorder>> list;
  for (int i = 0; i < 3; ++i) list.emplace_back(&add(engine.create_object("o"), "r"));
  // The list itself is not touched: the element keeps its place and reads as null once the object
  // is gone, so code that walks such a list must test each entry.
  engine.destroy(list[1]->game_object());
  engine.step_frame();
  EXPECT_TRUE(list[0]);
  EXPECT_FALSE(list[1]);
  EXPECT_EQ(list[1].get(), nullptr);
  EXPECT_TRUE(list[2]);
  int live = 0;
  for (auto& r : list) live += r ? 1 : 0;
  EXPECT_EQ(live, 2);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  Object& o = engine.create_object("o");
  Recorder& r = add(o, "a");
  Ref<Recorder> ref(r);
  engine.step_frame();
  engine.destroy(r);
  engine.step_frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.get_component<Recorder>(), nullptr);
  EXPECT_EQ(entries_of(journal, "a").back(), "on_destroy");
}

TEST_F(LifecycleTest, SelfDeactivationInsideUpdateIsSafe) {
  Object& a = engine.create_object("a");
  Object& b = engine.create_object("b");
  Recorder& ra = add(a, "a");
  add(b, "b");
  // Both objects are switched off while the engine is still going through its updates. The
  // caller's own on_disable runs inside its update, and as it is the last entry, no late_update
  // follows it.
  ra.on_update = [&] {
    a.set_active(false);
    b.set_active(false);
  };
  engine.step_frame();
  const Steps sb = entries_of(journal, "b");
  EXPECT_EQ(std::count(sb.begin(), sb.end(), "update"), 0) << "b was switched off before its turn";
  EXPECT_EQ(entries_of(journal, "a").back(), "on_disable");
}

}  // namespace
}  // namespace ih::test
