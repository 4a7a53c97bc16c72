/*
 * Checks the geometry behind UI drawing: pie and bar fills, texture coordinates, text box
 * placement and the flip from top-left to bottom-left rects. Fill settings go through a real
 * Image, whose radial_fill or filled_rect result is handed to the free function under test, so the
 * two have to agree on origin and direction. Positions have y pointing up, which is why Top is at
 * normalised y = 1 and clockwise outlines have negative area. Two small helpers measure polygons
 * independently of the code being tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/ui/ui_geometry.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

/// Signed area (positive when the points run counter-clockwise).
float polygon_area(const std::vector<Vec2>& points) {
  // Shoelace sum, kept in double so that cancelling products lose little precision. For the unit
  // square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, which gives 2 and so an area of 1.
  double twice = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice * 0.5);
}

/// Even-odd point-in-polygon, so non-convex pies (more than half a turn) count right.
bool inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  // j trails i by one and starts at the last point, which closes the outline. An empty polygon
  // never enters the loop and contains nothing.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // The first condition holds only for edges that cross the point's height, so horizontal edges
    // are left out and the division never meets a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// area_fraction is a share of the whole rect, not of a circle inside it: the fill reaches into the
// corners.
struct RadialCase {
  const char* name;
  float amount;
  Origin360 origin;
  bool clockwise;
  float area_fraction;
  Vec2 first_rim;  // normalised in the rect
  Vec2 filled;     // a normalised point the fill covers (ignored when amount is 0)
  Vec2 empty;      // one it leaves out (ignored when amount is 1)
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

// UiFixture already works as a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RadialFillPolygon : public UiFixture, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillPolygon, CoversTheShareOfTheCircleFromItsOrigin) {
  const RadialCase c = GetParam();
  Image& img = image(*canvas_object, "Pie", {0, 0, 100, 100});
  img.type = ImageType::Filled;
  img.set_fill_method(FillMethod::Radial360);
  img.set_fill_origin(static_cast<int>(c.origin));
  img.fill_clockwise = c.clockwise;
  img.set_fill_amount(c.amount);

  // Placed away from the origin and from the image's own position, so the polygon must follow the
  // rect passed in.
  const Rect rect{20, 40, 100, 100};
  const std::vector<Vec2> poly = radial_fill_polygon(rect, img.radial_fill());
  if (c.amount == 0) {
    EXPECT_TRUE(poly.empty());
    return;
  }
  ASSERT_GE(poly.size(), 3u);
  EXPECT_NEAR(std::abs(polygon_area(poly)) / (rect.width * rect.height), c.area_fraction, 1e-4f);
  for (Vec2 p : poly) EXPECT_TRUE(rect.contains(p)) << p.x << "," << p.y;
  // A full fill has no starting edge and leaves nothing out, so these checks apply only below 1.
  if (c.amount < 1) {
    // The fan starts at the centre, then the rim where the fill begins.
    EXPECT_NEAR(glm::distance(poly[0], rect.center()), 0.0f, 1e-3f);
    // For the Top origin, {0.5, 1} in this rect is the point (70, 140).
    const Vec2 rim = rect.point_at(c.first_rim);
    EXPECT_NEAR(glm::distance(poly[1], rim), 0.0f, 1e-3f) << poly[1].x << "," << poly[1].y;
    // Clockwise fills wind clockwise (negative area), anticlockwise ones the other way.
    EXPECT_EQ(polygon_area(poly) < 0, c.clockwise);
    EXPECT_FALSE(inside(poly, rect.point_at(c.empty)));
  }
  EXPECT_TRUE(inside(poly, rect.point_at(c.filled)));
}

// A quarter clockwise from the top covers the upper right, so (0.75, 0.75) is inside and (0.25,
// 0.75) outside. Full uses (0.1, 0.9), which lies beyond the inscribed circle and shows that
// corners are filled. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    AmountsAndDirections, RadialFillPolygon,
    ::testing::Values(
        RadialCase{"Empty", 0.0f, Origin360::Top, true, 0, {0.5f, 1}, {}, {}},
        RadialCase{"QuarterClockwiseFromTop", 0.25f, Origin360::Top, true, 0.25f, {0.5f, 1}, {0.75f, 0.75f}, {0.25f, 0.75f}},
        RadialCase{"QuarterAnticlockwiseFromTop", 0.25f, Origin360::Top, false, 0.25f, {0.5f, 1}, {0.25f, 0.75f}, {0.75f, 0.75f}},
        RadialCase{"HalfClockwiseFromTop", 0.5f, Origin360::Top, true, 0.5f, {0.5f, 1}, {0.75f, 0.25f}, {0.25f, 0.25f}},
        RadialCase{"ThreeQuartersLeaveTopLeft", 0.75f, Origin360::Top, true, 0.75f, {0.5f, 1}, {0.25f, 0.25f}, {0.25f, 0.75f}},
        RadialCase{"QuarterClockwiseFromBottom", 0.25f, Origin360::Bottom, true, 0.25f, {0.5f, 0}, {0.25f, 0.25f}, {0.75f, 0.25f}},
        RadialCase{"QuarterClockwiseFromRight", 0.25f, Origin360::Right, true, 0.25f, {1, 0.5f}, {0.75f, 0.25f}, {0.75f, 0.75f}},
        RadialCase{"Full", 1.0f, Origin360::Top, true, 1.0f, {}, {0.1f, 0.9f}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, RadialPolygonAgreesWithTheImagesHitTestOnAWideRect) {
  // An odd amount on a non-square rect: what is drawn must be what a pointer hits.
  Image& img = image(*canvas_object, "Pie", {0, 0, 240, 90});
  img.type = ImageType::Filled;
  img.set_fill_method(FillMethod::Radial360);
  const Rect rect{0, 0, 240, 90};
  for (float amount : {0.13f, 0.37f, 0.62f, 0.91f}) {
    for (bool clockwise : {true, false}) {
      img.set_fill_amount(amount);
      img.fill_clockwise = clockwise;
      const std::vector<Vec2> poly = radial_fill_polygon(rect, img.radial_fill());
      int mismatches = 0;
      // These starts and steps never land on x = 120 or y = 45, the lines through the centre,
      // where a point on the fill's edge could count either way.
      for (float y = 1.3f; y < 90; y += 4.1f) {
        for (float x = 1.7f; x < 240; x += 4.3f) {
          if (inside(poly, {x, y}) != img.fill_covers(rect, {x, y})) ++mismatches;
        }
      }
      EXPECT_EQ(mismatches, 0) << "amount " << amount << " clockwise " << clockwise;
    }
  }
}

TEST(UiGeometry, UvsFollowPositionsInTheRect) {
  // The last point is halfway across and at the top: u = 0.5 + 0.5 * 0.5 = 0.75 and v = 0 + 1 * 2
  // = 2.
  const std::vector<UiVertex> v = with_uvs({{10, 20}, {60, 20}, {60, 120}}, {10, 20, 100, 100}, {0.5f, 0, 0.5f, 2});
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].uv, Vec2(0.5f, 0));
  EXPECT_EQ(v[1].uv, Vec2(0.75f, 0));
  EXPECT_EQ(v[2].uv, Vec2(0.75f, 2));
}

TEST_F(UiFixture, LinearFillCropsTheQuadAndItsUvsFromTheOrigin) {
  Image& img = image(*canvas_object, "Bar", {0, 0, 200, 20});
  img.type = ImageType::Filled;
  img.set_fill_method(FillMethod::Horizontal);
  img.set_fill_amount(0.25f);
  const Rect full{10, 20, 200, 40};

  UvQuad q = linear_fill_quad(full, img.filled_rect(full));
  EXPECT_EQ(q.rect, (Rect{10, 20, 50, 40}));
  EXPECT_EQ(q.uv, (Rect{0, 0, 0.25f, 1}));

  img.set_fill_origin(static_cast<int>(OriginHorizontal::Right));
  q = linear_fill_quad(full, img.filled_rect(full));
  // A quarter of 200 is 50, so a fill from the right starts at 10 + 150 = 160 and its u at 0.75.
  EXPECT_EQ(q.rect, (Rect{160, 20, 50, 40}));
  EXPECT_EQ(q.uv, (Rect{0.75f, 0, 0.25f, 1}));

  img.set_fill_method(FillMethod::Vertical);
  img.set_fill_origin(static_cast<int>(OriginVertical::Top));
  q = linear_fill_quad(full, img.filled_rect(full));
  // A quarter of 40 is 10, and the top strip starts at 20 + 30 = 50 because y points up.
  EXPECT_EQ(q.rect, (Rect{10, 50, 200, 10}));
  EXPECT_EQ(q.uv, (Rect{0, 0.75f, 1, 0.25f}));

  // A sprite showing part of a texture crops within that part.
  img.set_fill_method(FillMethod::Horizontal);
  img.set_fill_origin(0);
  img.set_fill_amount(0.5f);
  // Half of the sprite's own u range of 0.5 is 0.25, still starting at the sprite's left edge,
  // 0.5.
  q = linear_fill_quad(full, img.filled_rect(full), {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(q.uv, (Rect{0.5f, 0.5f, 0.25f, 0.5f}));
}

struct AnchorCase {
  TextAnchor anchor;
  Vec2 position;
};

class AnchoredBox : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchoredBox, PlacesTheBoxAtTheAnchorOnWholePixels) {
  // The odd width forces rounding: centring gives 10 + (101 - 20) / 2 = 50.5, and 51 is expected.
  const Rect area{10, 20, 101, 50};
  const Rect box = anchored_box(area, {20, 10}, GetParam().anchor);
  EXPECT_EQ(box.position(), GetParam().position);
  EXPECT_EQ(box.size(), Vec2(20, 10));
}

INSTANTIATE_TEST_SUITE_P(
    NineAnchors, AnchoredBox,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, {10, 60}}, AnchorCase{TextAnchor::UpperCenter, {51, 60}},
                      AnchorCase{TextAnchor::UpperRight, {91, 60}}, AnchorCase{TextAnchor::MiddleLeft, {10, 40}},
                      AnchorCase{TextAnchor::MiddleCenter, {51, 40}}, AnchorCase{TextAnchor::MiddleRight, {91, 40}},
                      AnchorCase{TextAnchor::LowerLeft, {10, 20}}, AnchorCase{TextAnchor::LowerCenter, {51, 20}},
                      AnchorCase{TextAnchor::LowerRight, {91, 20}}));

TEST(UiGeometry, TopLeftRectsTurnIntoBottomLeftOnes) {
  // The new y is the height less the old top and the rect's own height: 600 - 20 - 30 = 550.
  EXPECT_EQ(top_left_to_screen({10, 20, 100, 30}, 600), (Rect{10, 550, 100, 30}));
  EXPECT_EQ(top_left_to_screen({0, 0, 50, 600}, 600), (Rect{0, 0, 50, 600}));
}

}  // namespace
}  // namespace ih::test
