/*
 * Checks the geometry of an image: how much of its rectangle a partial fill covers, and how it is
 * sized and fitted to its sprite. A fill starts from the side or angle its method and origin pick,
 * and its clamped amount gives the extent. Bars are read through filled_rect, rings through
 * radial_fill and fill_covers, right after the fields are set and without stepping a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

struct ClampCase {
  FillMethod method;
  float given;
  float expected;
};

class FillClamp : public UiFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(FillClamp, AmountStaysWithinZeroAndOne) {
  const ClampCase c = GetParam();
  Image& img = image(*canvas_object, "Bar", {0, 0, 200, 20});
  img.type = ImageType::Filled;
  img.set_fill_method(c.method);
  img.set_fill_amount(c.given);
  EXPECT_FLOAT_EQ(img.fill_amount(), c.expected);
  // The drawn part follows the clamped amount, never beyond the rectangle.
  if (c.method == FillMethod::Horizontal) {
    EXPECT_FLOAT_EQ(img.filled_rect({0, 0, 200, 20}).width, 200 * c.expected);
  } else {
    // A clockwise sweep is negative, so only its size is compared: an amount of 0.25 gives 90
    // degrees.
    EXPECT_FLOAT_EQ(std::abs(img.radial_fill().sweep_degrees), 360 * c.expected);
  }
}

// NaN compares false with everything, so a clamp made of plain comparisons can let it through; the
// rows using it expect an empty fill.
const float k_nan = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    HorizontalAndRadial, FillClamp,
    ::testing::Values(ClampCase{FillMethod::Horizontal, -0.5f, 0.0f},
                      ClampCase{FillMethod::Horizontal, 0.3f, 0.3f},
                      ClampCase{FillMethod::Horizontal, 1.7f, 1.0f},
                      ClampCase{FillMethod::Horizontal, k_nan, 0.0f},
                      ClampCase{FillMethod::Radial360, -3.0f, 0.0f},
                      ClampCase{FillMethod::Radial360, 0.25f, 0.25f},
                      ClampCase{FillMethod::Radial360, 2.0f, 1.0f},
                      ClampCase{FillMethod::Radial360, k_nan, 0.0f}));

TEST_F(UiFixture, LinearFillGrowsFromItsOrigin) {
  Image& img = image(*canvas_object, "Bar", {0, 0, 200, 20});
  img.type = ImageType::Filled;
  img.set_fill_method(FillMethod::Horizontal);
  img.set_fill_amount(0.25f);
  const Rect r{10, 20, 200, 40};
  EXPECT_EQ(img.filled_rect(r), (Rect{10, 20, 50, 40}));
  img.set_fill_origin(static_cast<int>(OriginHorizontal::Right));
  // A quarter of 200 is 50, and the bar now ends at the right edge, 210, so it starts at 160.
  EXPECT_EQ(img.filled_rect(r), (Rect{160, 20, 50, 40}));

  img.set_fill_method(FillMethod::Vertical);
  img.set_fill_origin(static_cast<int>(OriginVertical::Top));
  // A quarter of the height is 10, hung from the top edge at 60, which puts its lower edge at 50.
  EXPECT_EQ(img.filled_rect(r), (Rect{10, 50, 200, 10}));

  // A simple image is drawn whole whatever its fill amount.
  img.type = ImageType::Simple;
  EXPECT_EQ(img.filled_rect(r), r);
}

TEST_F(UiFixture, FillOriginIsKeptValidForTheMethod) {
  Image& img = image(*canvas_object, "Ring", {0, 0, 50, 50});
  // The method comes first because it decides which origins are valid.
  img.set_fill_method(FillMethod::Radial360);
  img.set_fill_origin(3);
  EXPECT_EQ(img.fill_origin(), 3);
  img.set_fill_origin(9);
  EXPECT_EQ(img.fill_origin(), 3);
  img.set_fill_method(FillMethod::Horizontal);  // origin 3 means nothing for a bar
  EXPECT_EQ(img.fill_origin(), 0);
  img.set_fill_origin(-1);
  EXPECT_EQ(img.fill_origin(), 0);
}

TEST_F(UiFixture, RadialFillCoversTheSweptQuarter) {
  Image& img = image(*canvas_object, "Ring", {0, 0, 100, 100});
  img.type = ImageType::Filled;
  img.set_fill_method(FillMethod::Radial360);
  img.set_fill_origin(static_cast<int>(Origin360::Top));
  img.set_fill_amount(0.25f);
  const Rect r{0, 0, 100, 100};
  // Each point lies 30 units from the centre (50, 50) on both axes, with y pointing up, so each
  // falls in the middle of a different quarter.
  const Vec2 top_right{80, 80}, top_left{20, 80}, bottom_right{80, 20};

  img.fill_clockwise = true;
  // Angles run counterclockwise from the right, which puts the top at 90. Clockwise by a quarter
  // is -90, so the fill runs from 90 down to 0 and covers the top right.
  EXPECT_FLOAT_EQ(img.radial_fill().start_degrees, 90);
  EXPECT_FLOAT_EQ(img.radial_fill().sweep_degrees, -90);
  EXPECT_TRUE(img.fill_covers(r, top_right));
  EXPECT_FALSE(img.fill_covers(r, top_left));
  EXPECT_FALSE(img.fill_covers(r, bottom_right));

  img.fill_clockwise = false;
  EXPECT_TRUE(img.fill_covers(r, top_left));
  EXPECT_FALSE(img.fill_covers(r, top_right));

  img.set_fill_origin(static_cast<int>(Origin360::Bottom));
  img.set_fill_amount(0.5f);
  img.fill_clockwise = true;  // from the bottom, clockwise, half: the left side
  EXPECT_TRUE(img.fill_covers(r, {20, 50}));
  EXPECT_FALSE(img.fill_covers(r, {80, 50}));
  EXPECT_FALSE(img.fill_covers(r, {150, 50}));  // outside the rectangle
}

TEST_F(UiFixture, NativeSizeCollapsesAnchorsAndPreserveAspectFits) {
  Image& img = image(*canvas_object, "Icon", {0, 0, 10, 10});
  RectTransform& rt = *img.game_object().get_component<RectTransform>();
  // The anchors start apart so that their collapse can be seen once there is a sprite.
  rt.anchor_min = {0.2f, 0.3f};
  rt.anchor_max = {0.8f, 0.9f};
  img.set_native_size();  // no sprite: nothing to size to
  EXPECT_EQ(rt.anchor_max, Vec2(0.8f, 0.9f));

  img.sprite = Sprite::make_shape(SpriteShape::Circle, {64, 32});
  img.set_native_size();
  EXPECT_EQ(rt.anchor_max, rt.anchor_min);
  // With the anchors together the parent adds nothing to the size, so size_delta is the sprite's
  // size itself.
  EXPECT_EQ(rt.size_delta, Vec2(64, 32));
  EXPECT_EQ(img.sprite->name, "circle");

  img.preserve_aspect = true;
  // The sprite is twice as wide as high, so the width limits it: 100 wide and 50 high. The pivot
  // of 0.5 splits the spare 50 evenly, hence y 25.
  const Rect drawn = img.drawn_rect({0, 0, 100, 100}, {0.5f, 0.5f});
  EXPECT_EQ(drawn, (Rect{0, 25, 100, 50}));
}

}  // namespace
}  // namespace ih::test
