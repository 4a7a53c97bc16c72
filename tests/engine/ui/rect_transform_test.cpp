/*
 * Checks how anchors, pivot, position and size delta become a rectangle in canvas units and in
 * screen pixels. The size is the parent's size times the anchor span, plus size_delta; the pivot
 * then sits at its own share of the way between the anchors, shifted by anchored_position. The
 * scales of parents and of the canvas come on top. Fields are set and results read at once, so the
 * layout has to follow without a frame step.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

// Compares each field within 0.001, as scales like 2/3 have no exact float value.
void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct LayoutCase {
  const char* name;
  Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
  Rect expected;  // in a 1920x1080 canvas
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, InTheRootCanvas) {
  const LayoutCase c = GetParam();
  Object& o = engine.create_object("E", &canvas_object->transform());
  RectTransform& rt = RectTransform::of(o);
  rt.anchor_min = c.anchor_min;
  rt.anchor_max = c.anchor_max;
  rt.pivot = c.pivot;
  rt.anchored_position = c.anchored_position;
  rt.size_delta = c.size_delta;
  expect_rect(rt.rect_in_canvas(), c.expected);
}

// Two rows worked through: centre_point puts its pivot at (960 + 10, 540 + 20) and takes off half
// of 200x100, giving (870, 510). In vertical_stretch_pivot_low the right edge is at 1920 - 10 =
// 1910, so x is 1790; the height is 1080 - 100 = 980, and the low pivot takes the whole loss from
// the top.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectLayout,
    ::testing::Values(
        LayoutCase{"centre_point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100},
                   {870, 510, 200, 100}},
        LayoutCase{"top_left_point", {0, 1}, {0, 1}, {0, 1}, {50, -30}, {100, 40},
                   {50, 1010, 100, 40}},
        LayoutCase{"bottom_right_point_pivot_centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40},
                   {80, 80}, {1820, 0, 80, 80}},
        LayoutCase{"full_stretch_with_margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
                   {20, 10, 1880, 1060}},
        LayoutCase{"stretch_shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, -5}, {0, 0},
                   {15, -5, 1920, 1080}},
        LayoutCase{"horizontal_band_at_bottom", {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 0}, {0, 50},
                   {480, 0, 960, 50}},
        LayoutCase{"vertical_stretch_pivot_low", {1, 0}, {1, 1}, {1, 0}, {-10, 0}, {120, -100},
                   {1790, 0, 120, 980}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NestedElementsLayOutInTheirParentsRectangle) {
  // Parent: 400x300 centred; child stretched with a 10-unit margin; grandchild at the
  // child's top right corner.
  Object& parent = engine.create_object("Panel", &canvas_object->transform());
  RectTransform& p = RectTransform::of(parent);
  // Only the size is set; the default anchors and pivot centre the panel, so x is (1920 - 400) / 2
  // = 760.
  p.size_delta = {400, 300};
  Object& child = engine.create_object("Inner", &parent.transform());
  RectTransform& c = RectTransform::of(child);
  c.anchor_min = {0, 0};
  c.anchor_max = {1, 1};
  c.size_delta = {-20, -20};
  Object& grandchild = engine.create_object("Badge", &child.transform());
  RectTransform& g = RectTransform::of(grandchild);
  g.anchor_min = g.anchor_max = {1, 1};
  g.pivot = {1, 1};
  g.size_delta = {30, 30};

  expect_rect(p.rect_in_canvas(), {760, 390, 400, 300});
  expect_rect(c.rect_in_canvas(), {770, 400, 380, 280});
  // The child's top right corner is at (770 + 380, 400 + 280) = (1150, 680); the badge hangs from
  // it by its own corner, 30 units back each way.
  expect_rect(g.rect_in_canvas(), {1120, 650, 30, 30});
  EXPECT_NEAR(c.size().x, 380, 1e-3f);
  // rect() is measured from the element's own pivot, so with a central pivot it starts at minus
  // half the size.
  expect_rect(c.rect(), {-190, -140, 380, 280});

  // An object without a RectTransform in between passes its parent's frame through.
  Object& plain = engine.create_object("Group", &parent.transform());
  Object& leaf = engine.create_object("Leaf", &plain.transform());
  RectTransform& l = RectTransform::of(leaf);
  l.stretch_to_parent();
  expect_rect(l.rect_in_canvas(), {760, 390, 400, 300});
}

TEST_F(UiFixture, ParentScaleScalesChildrenAboutThePivot) {
  Object& parent = engine.create_object("Panel", &canvas_object->transform());
  RectTransform& p = RectTransform::of(parent);
  p.size_delta = {100, 100};
  parent.transform().set_local_scale({2, 2, 1});
  Object& child = engine.create_object("Dot", &parent.transform());
  RectTransform& c = RectTransform::of(child);
  c.anchor_min = c.anchor_max = {1, 1};
  c.size_delta = {10, 10};

  // Doubled about its centre (960, 540), the panel runs from 860 to 1060 across and from 440 to
  // 640 up.
  expect_rect(p.rect_in_canvas(), {860, 440, 200, 200});
  // The child's anchor is the parent's scaled top-right corner; its size scales too.
  expect_rect(c.rect_in_canvas(), {1050, 630, 20, 20});
}

TEST_F(UiFixture, ScreenRectFollowsTheCanvasScale) {
  canvas->screen_size = {1280, 720};
  Object& o = element(*canvas_object, "E", {300, 150, 600, 300});
  RectTransform& rt = *o.get_component<RectTransform>();
  expect_rect(rt.rect_in_canvas(), {300, 150, 600, 300});
  expect_rect(rt.screen_rect(), {200, 100, 400, 200});
  EXPECT_TRUE(rt.contains_screen_point({250, 150}));
  // The point is in pixels, where the element ends at x 600. Taken as canvas units, 650 would lie
  // inside 300 to 900.
  EXPECT_FALSE(rt.contains_screen_point({650, 150}));

  // Stretching follows the canvas size, which at 2560x1080 with width matching is wider.
  canvas->screen_size = {2560, 1080};
  // A match of 1 follows the height, 1080 / 1080 = 1, so the canvas is 2560 units wide and units
  // equal pixels.
  canvas->set_match_width_or_height(1.0f);
  Object& band = engine.create_object("Band", &canvas_object->transform());
  RectTransform& b = RectTransform::of(band);
  b.stretch_to_parent();
  expect_rect(b.rect_in_canvas(), {0, 0, 2560, 1080});
  expect_rect(b.screen_rect(), {0, 0, 2560, 1080});
}

TEST_F(UiFixture, SetSizeAndScreenPivotInvertTheLayout) {
  canvas->screen_size = {1280, 720};
  Object& parent = element(*canvas_object, "Panel", {100, 100, 800, 400});
  parent.transform().set_local_scale({0.5f, 0.5f, 1});
  Object& child = engine.create_object("Knob", &parent.transform());
  RectTransform& c = RectTransform::of(child);
  c.anchor_min = {0.25f, 0};
  c.anchor_max = {0.75f, 0};
  c.set_size({300, 40});
  EXPECT_NEAR(c.size().x, 300, 1e-3f);
  // The anchors span half of the panel's 800 units, which is 400, so a width of 300 needs a delta
  // of -100. The panel's scale of 0.5 plays no part, as sizes are in the panel's own units.
  EXPECT_NEAR(c.size_delta.x, -100, 1e-3f);

  // The way back from pixels has to undo both the canvas scale of 2/3 and the panel's 0.5 for the
  // same point to be read again.
  c.set_screen_pivot({400, 300});
  const Vec2 p = c.screen_pivot();
  EXPECT_NEAR(p.x, 400, 1e-3f);
  EXPECT_NEAR(p.y, 300, 1e-3f);
}

TEST(RectTransformAlone, WithoutACanvasLaysOutInTheDefaultArea) {
  Engine engine(UiFixture::quiet());
  Object& o = engine.create_object("Loose");
  RectTransform& rt = o.add_component<RectTransform>();
  rt.stretch_to_parent();
  const Rect r = rt.rect_in_canvas();
  EXPECT_FLOAT_EQ(r.width, 1920);
  EXPECT_FLOAT_EQ(r.height, 1080);
  // Layout works without a canvas, but canvas() is then null and callers have to allow for that.
  EXPECT_EQ(rt.canvas(), nullptr);
}

}  // namespace
}  // namespace ih::test
