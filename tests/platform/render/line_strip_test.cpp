/*
 * Checks how a list of points becomes a camera-facing ribbon of triangles, appended to the
 * caller's vertex and index arrays. The tests read the vertices in pairs, left then right for each
 * point, so they depend on that layout. Between them they cover texture, width and colour along
 * the line, the way the ribbon faces, input that draws nothing, and a view straight down the line.
 */
#include "platform/sdl/line_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ih::test {
namespace {

TEST(LineStripTest, TextureRepeatsByDistanceAndWidthAndColourBlendAlongTheLine) {
  // An L-shaped line: 3 units along +X, then 1 up.
  const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
  LineStyle style;
  style.start_width = 0.4f;
  style.end_width = 0.0f;
  style.start_color = {1, 0, 0, 1};
  style.end_color = {0, 0, 1, 0};
  style.texture_scale = {0.5f, 2.0f};
  std::vector<LineVertex> vertices(3);  // strips append after what is there
  std::vector<uint32_t> indices;
  // Three points make two segments of two triangles, so 12 indices, and two vertices per point, so
  // 6 more vertices.
  const int count = append_line_strip(points, style, {1.5f, 0.5f, -10}, vertices, indices);
  ASSERT_EQ(count, 12);
  ASSERT_EQ(vertices.size(), 3u + 6u);
  ASSERT_EQ(indices.size(), 12u);
  for (uint32_t i : indices) {
    EXPECT_GE(i, 3u);
    EXPECT_LT(i, vertices.size());
  }

  const float along[] = {0, 3, 4};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const LineVertex& left = vertices[3 + p * 2];
    const LineVertex& right = vertices[3 + p * 2 + 1];
    EXPECT_FLOAT_EQ(left.uv.x, along[p] * 0.5f);
    EXPECT_FLOAT_EQ(right.uv.x, along[p] * 0.5f);
    EXPECT_FLOAT_EQ(left.uv.y, 0.0f);
    EXPECT_FLOAT_EQ(right.uv.y, 2.0f);
    // Blending goes by distance, not by point number: the corner is 3 of 4 units along, so t is
    // 0.75 and the width there is 0.4 * 0.25 = 0.1.
    const float t = along[p] / 4.0f;
    EXPECT_NEAR(glm::length(right.position - left.position), 0.4f * (1 - t), 1e-5f);
    EXPECT_NEAR((left.position + right.position).x * 0.5f, points[p].x, 1e-5f);
    EXPECT_NEAR(left.color.x, 1 - t, 1e-5f);
    EXPECT_NEAR(left.color.z, t, 1e-5f);
    EXPECT_NEAR(left.color.w, 1 - t, 1e-5f);
  }
}

TEST(LineStripTest, StripFacesTheCamera) {
  const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 10}};
  for (const Vec3 eye : {Vec3(5, 0, 5), Vec3(0, 5, 5), Vec3(-3, 4, 2)}) {
    std::vector<LineVertex> v;
    std::vector<uint32_t> i;
    ASSERT_GT(append_line_strip(points, {}, eye, v, i), 0);
    const Vec3 side = glm::normalize(v[1].position - v[0].position);
    // Across the line and across the view ray: the quad is seen face on, not edge on.
    EXPECT_NEAR(glm::dot(side, Vec3(0, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(side, glm::normalize(eye - points[0])), 0.0f, 1e-5f);
  }
}

TEST(LineStripTest, LinesWithNothingToDrawAddNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // No points, one point, points that coincide, and a NaN coordinate: none of these gives a usable
  // direction to widen the line across.
  const std::vector<std::vector<Vec3>> cases = {
      {}, {{1, 2, 3}}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {nan, 0, 0}}};
  for (const auto& points : cases) {
    std::vector<LineVertex> v;
    std::vector<uint32_t> i;
    EXPECT_EQ(append_line_strip(points, {}, {0, 0, -5}, v, i), 0) << points.size() << " points";
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(i.empty());
  }
}

TEST(LineStripTest, LinePointingAtTheCameraStillHasWidth) {
  // The eye lies on the line's own axis, so the line and the view ray are parallel and their cross
  // product is zero. The width has to come from some other direction.
  const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 5}};
  std::vector<LineVertex> v;
  std::vector<uint32_t> i;
  ASSERT_GT(append_line_strip(points, {}, {0, 0, -5}, v, i), 0);
  for (size_t p = 0; p < v.size(); p += 2) {
    EXPECT_NEAR(glm::length(v[p + 1].position - v[p].position), 0.1f, 1e-5f);
  }
}

}  // namespace
}  // namespace ih::test
