/*
 * Tests how scenes are loaded, replaced and built. The fixture registers a light "menu" scene and
 * a scene "1" with four load steps, and counts steps and builds to show which stage a load has
 * reached. An asynchronous load runs its steps over several frames while the old scene stays, then
 * waits for permission to switch. Direct loads switch at once, and queued ones during the next
 * frame.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ih::test {
namespace {

// Looks in awake for an object its scene creates after it.
class Finder : public Component {
  IH_COMPONENT(Finder)
  bool found = false;

 protected:
  // The result is stored because awake runs only once; looking again later would find the object
  // in either order.
  void awake() override { found = game_object().engine().find_path("/later") != nullptr; }
};

class SceneTest : public ::testing::Test {
 protected:
  Engine engine{quiet_options()};
  int builds = 0;
  int steps_run = 0;
  void SetUp() override {
    engine.scenes().register_scene("menu", {[](Engine& e) { e.create_object("menu_root"); }, {}});
    SceneDefinition mission;
    mission.build = [this](Engine& e) {
      ++builds;
      e.create_object("mission_root");
    };
    // The steps only count, so steps_run shows that loading is done while builds still shows that
    // the scene has not been made.
    for (int i = 0; i < 4; ++i) mission.load_steps.push_back([this](Engine&) { ++steps_run; });
    engine.scenes().register_scene("1", std::move(mission));
    engine.scenes().load_scene_now("menu");
  }
};

TEST_F(SceneTest, AsyncLoadRisesToNineTenthsAndHoldsUntilAllowed) {
  auto op = engine.scenes().load_scene_async("1");
  ASSERT_TRUE(op);
  // Has to come before the fourth step completes, or the scene would switch without waiting.
  op->set_allow_scene_activation(false);
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    engine.step_frame();
    progress.push_back(op->progress());
  }
  // Loading fills the first 0.9 of the progress, one step per frame: 0.9 * 1 / 4 = 0.225, then
  // 0.45 and 0.675.
  const float rising[] = {0.225f, 0.45f, 0.675f};
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(progress[i], rising[i]);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(progress[i], 0.9f) << "exactly 0.9 while held";
  EXPECT_EQ(steps_run, 4);
  EXPECT_FALSE(op->is_done());
  // The build function waits for activation, so two scenes never stand side by side during a held
  // load.
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(engine.scenes().active_scene_name(), "menu");
  EXPECT_NE(engine.find_path("/menu_root"), nullptr);

  op->set_allow_scene_activation(true);
  engine.step_frame();
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().active_scene_name(), "1");
  EXPECT_EQ(engine.find_path("/menu_root"), nullptr);
  EXPECT_NE(engine.find_path("/mission_root"), nullptr);
}

TEST_F(SceneTest, SwitchingScenesDropsAHeldLoadSoLaterLoadsRun) {
  // The boot scene holds the menu's load; a direct switch replaces the boot scene.
  auto held = engine.scenes().load_scene_async("1");
  held->set_allow_scene_activation(false);
  engine.run_frames(6);
  // A held load would block the queue for good if it outlived the scene that was going to release
  // it. The switch drops it, and its operation never becomes done.
  engine.scenes().load_scene_now("menu");
  EXPECT_TRUE(engine.log().contains(LogLevel::Info, "dropped"));
  auto next = engine.scenes().load_scene_async("1");
  // Enough for the four load steps and the activation that follows.
  engine.run_frames(6);
  EXPECT_TRUE(next->is_done());
  EXPECT_FALSE(held->is_done());
  EXPECT_EQ(engine.scenes().active_scene_name(), "1");
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsIt) {
  engine.scenes().load_scene_now("1");
  // The Ref turns empty when its object is destroyed. A plain pointer would dangle, and the new
  // root might even reuse its address.
  Ref<Object> first(engine.find_path("/mission_root"));
  engine.scenes().load_scene("1");
  engine.step_frame();
  EXPECT_FALSE(first);
  EXPECT_NE(engine.find_path("/mission_root"), nullptr);
  // One build came from the direct load and one from the reload, so loading the active scene again
  // is not skipped as a no-op.
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  EXPECT_FALSE(engine.scenes().load_scene("nowhere"));
  // The asynchronous form reports an unknown name with a null operation, so callers have to check
  // before using it.
  EXPECT_EQ(engine.scenes().load_scene_async("nowhere"), nullptr);
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "Scene 'nowhere' couldn't be loaded"));
  engine.step_frame();
  EXPECT_EQ(engine.scenes().active_scene_name(), "menu");
}

TEST_F(SceneTest, BuilderObjectsAwakeAfterTheWholeSceneExists) {
  engine.scenes().register_scene("wired", {[](Engine& e) {
                                             // The component is added before "later" exists. If
                                             // awake ran inside add_component, as a simple engine
                                             // might do it, found would stay false.
                                             e.create_object("first").add_component<Finder>();
                                             e.create_object("later");
                                           },
                                           {}});
  engine.scenes().load_scene_now("wired");
  Finder* finder = engine.find_object_of_type<Finder>();
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->found);
}

}  // namespace
}  // namespace ih::test
