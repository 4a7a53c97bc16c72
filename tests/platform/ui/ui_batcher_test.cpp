#include <gtest/gtest.h>

#include "platform/sdl/ui/ui_batcher.h"

namespace ih::test {
namespace {

// Batching is decided as primitives are added, before any GL call, so it is checked here
// without a context.
class UiBatcherRuns : public ::testing::Test {
 protected:
  void SetUp() override { batcher.begin(640, 480); }
  void shape() { batcher.quad(UiShape{}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::white()); }
  void textured(GLuint texture, bool repeat = false) {
    batcher.quad(texture, repeat, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::white());
  }
  UiBatcher batcher;
};

TEST_F(UiBatcherRuns, ShapesJoinWhateverTextureRunIsOpen) {
  // Panels and texts of one atlas page, interleaved as a HUD draws them.
  shape();
  textured(7);
  shape();
  textured(7);
  batcher.fan(UiShape{UiShapeKind::Circle}, {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}}, Color::red());
  EXPECT_EQ(batcher.pending_draw_calls(), 1);
}

TEST_F(UiBatcherRuns, AnotherTextureOrWrapModeOpensARun) {
  textured(7);
  textured(8);
  textured(8, true);
  textured(8, true);
  shape();
  textured(7);
  EXPECT_EQ(batcher.pending_draw_calls(), 4);
  batcher.begin(640, 480);
  EXPECT_EQ(batcher.pending_draw_calls(), 0);
}

TEST_F(UiBatcherRuns, DegenerateFansAddNothing) {
  batcher.fan(UiShape{}, {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}}, Color::white());
  batcher.fan(3, false, {}, Color::white());
  EXPECT_EQ(batcher.pending_draw_calls(), 0);
}

}  // namespace
}  // namespace ih::test
