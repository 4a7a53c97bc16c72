/*
 * Checks how a canvas turns a screen size into a scale and a layout size, and where its screen
 * size and sort order come from. The parameterised test runs screen sizes and match values against
 * a 1920x1080 reference. The other tests change fields and read the derived values straight away,
 * without stepping a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, MatchesWidthOrHeightInLogSpace) {
  const ScaleCase c = GetParam();
  canvas->screen_size = c.screen;
  canvas->set_match_width_or_height(c.match);
  EXPECT_NEAR(canvas->scale_factor(), c.expected, 1e-4f);
  // The layout size is the screen divided by the scale: 2560x1080 at a scale of 4/3 gives 1920x810
  // units.
  EXPECT_NEAR(canvas->canvas_size().x, c.screen.x / c.expected, 1e-2f);
  EXPECT_NEAR(canvas->canvas_size().y, c.screen.y / c.expected, 1e-2f);
}

// The halfway row tells log space from a plain average: the square root of 4/3 is about 1.155,
// while the mean of 4/3 and 1 would be about 1.167.
INSTANTIATE_TEST_SUITE_P(
    ReferenceFullHd, CanvasScale,
    ::testing::Values(
        // Same aspect as the reference: the match factor does not matter.
        ScaleCase{{1280, 720}, 0.0f, 2.0f / 3.0f}, ScaleCase{{1280, 720}, 0.5f, 2.0f / 3.0f},
        ScaleCase{{1280, 720}, 1.0f, 2.0f / 3.0f},
        // Wider than the reference: width gives 4/3, height gives 1, halfway the geometric mean.
        ScaleCase{{2560, 1080}, 0.0f, 4.0f / 3.0f}, ScaleCase{{2560, 1080}, 1.0f, 1.0f},
        ScaleCase{{2560, 1080}, 0.5f, std::sqrt(4.0f / 3.0f)},
        ScaleCase{{1920, 1080}, 0.3f, 1.0f}));

TEST_F(UiFixture, MatchFactorIsClampedAndConstantModeIgnoresTheScreen) {
  canvas->screen_size = {2560, 1080};
  // 7 is held to 1, which follows the height: 1080 / 1080 = 1. The -1 below is held to 0, which
  // follows the width: 2560 / 1920 = 4/3.
  canvas->set_match_width_or_height(7.0f);
  EXPECT_FLOAT_EQ(canvas->match_width_or_height(), 1.0f);
  EXPECT_NEAR(canvas->scale_factor(), 1.0f, 1e-5f);
  canvas->set_match_width_or_height(-1.0f);
  EXPECT_NEAR(canvas->scale_factor(), 4.0f / 3.0f, 1e-5f);

  canvas->scale_mode = CanvasScaleMode::ConstantPixelSize;
  canvas->constant_scale_factor = 2.0f;
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 2.0f);
  EXPECT_FLOAT_EQ(canvas->canvas_size().x, 1280.0f);
}

TEST_F(UiFixture, CanvasesAndCamerasWakeAtTheApplicationsScreenSize) {
  EXPECT_EQ(canvas->screen_size, Vec2(1920, 1080)) << "headless: the design size";
  engine.app().screen_width = 1280;
  engine.app().screen_height = 720;
  Object& later = engine.create_object("LaterCanvas");
  EXPECT_EQ(later.add_component<Canvas>().screen_size, Vec2(1280, 720));
  Object& hidden = engine.create_object("HiddenCanvas");
  hidden.set_active(false);
  Canvas& asleep = hidden.add_component<Canvas>();
  // The screen changes again between adding the canvas and switching it on, so reading 800x600 and
  // not 1280x720 proves the size is taken on waking.
  engine.app().screen_width = 800;
  engine.app().screen_height = 600;
  hidden.set_active(true);
  EXPECT_EQ(asleep.screen_size, Vec2(800, 600)) << "it woke when it was switched on";
  EXPECT_EQ(engine.create_object("Eye").add_component<Camera>().screen_size, Vec2(800, 600));
}

TEST_F(UiFixture, NestedCanvasUsesTheRootScaleAndInheritsSortOrderUnlessOverriding) {
  canvas->screen_size = {1280, 720};
  canvas->sort_order = 3;
  Object& inner = element(*canvas_object, "Inner", {0, 0, 100, 100});
  Canvas& nested = inner.add_component<Canvas>();
  nested.sort_order = 9;
  nested.screen_size = {100, 100};  // ignored: the root decides

  EXPECT_FALSE(nested.is_root());
  EXPECT_EQ(&nested.root_canvas(), canvas);
  // The root gives 1280 / 1920 = 2/3; the nested canvas's own 100x100 would give a far smaller
  // scale.
  EXPECT_NEAR(nested.scale_factor(), 2.0f / 3.0f, 1e-5f);
  EXPECT_EQ(nested.effective_sort_order(), 3);
  nested.override_sorting = true;
  EXPECT_EQ(nested.effective_sort_order(), 9);
}

}  // namespace
}  // namespace ih::test
