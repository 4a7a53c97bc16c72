#include <gtest/gtest.h>

#include "engine/engine.h"

namespace ih {
namespace {

TEST(SceneLoadProgress, AFinishedLoadHeldBackReadsExactlyNinetyPercent) {
  // 0.9f * n / n misses 0.9f for n = 3, 6, 19...; a held load must read 0.9 whatever n is.
  for (size_t steps = 0; steps <= 64; ++steps) {
    SCOPED_TRACE(steps);
    Engine engine(EngineOptions::quiet());
    SceneDefinition next;
    next.build = [](Engine&) {};
    next.load_steps.assign(steps, [](Engine&) {});
    engine.scenes().register_scene("next", std::move(next));
    auto op = engine.scenes().load_scene_async("next");
    ASSERT_TRUE(op);
    op->set_allow_scene_activation(false);
    float before = -1.0f;
    for (size_t i = 0; i < steps; ++i) {
      engine.step_frame();
      EXPECT_GT(op->progress(), before);
      before = op->progress();
    }
    engine.run_frames(2);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
  }
}

}  // namespace
}  // namespace ih
