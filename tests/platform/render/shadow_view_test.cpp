/*
 * Checks how the square, orthographic view of a directional light's shadow map is fitted around
 * the ground ahead of the camera. World points are projected through the resulting matrix and
 * compared in clip space, where the square runs from -1 to 1. The tests cover placement and size,
 * movement in whole texels, and directions that leave an axis undefined.
 */
#include "platform/sdl/shadow_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ih::test {
namespace {

Vec3 clip(const ShadowView& v, Vec3 world) {
  const Vec4 p = v.view_proj * Vec4(world, 1.0f);
  return Vec3(p) / p.w;
}

TEST(ShadowViewTest, CoversTheGroundAheadOfTheCameraAcrossTheSquareAndThroughItsDepth) {
  const Vec3 eye{10, 1.7f, -5};
  const Vec3 sun = glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));
  const ShadowView v = fit_shadow_view(eye, {0, -0.2f, 1}, sun, 40.0f, 1024, 200.0f);
  // Its centre lies half the radius ahead, within a texel of that point.
  EXPECT_NEAR(v.centre.x, 10.0f, 0.1f);
  // Half the radius is 20, and -5 + 20 = 15. The downward tilt of the view must be ignored: with
  // it, the centre would fall at about 14.6.
  EXPECT_NEAR(v.centre.z, 15.0f, 0.1f);
  EXPECT_FLOAT_EQ(v.radius, 40.0f);
  const Vec3 c = clip(v, v.centre);
  EXPECT_NEAR(c.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.y, 0.0f, 1e-4f);
  EXPECT_NEAR(c.z, 0.0f, 1e-4f);  // half way through the depth
  // Along the light only the depth changes; across it the square ends 40 m out.
  const Vec3 down_the_beam = clip(v, v.centre + sun * 50.0f);
  EXPECT_NEAR(down_the_beam.x, 0.0f, 1e-4f);
  // The depth of 200 reaches 100 either way from the centre, so 50 along the light is 0.5.
  EXPECT_NEAR(down_the_beam.z, 0.5f, 1e-4f);
  const Vec3 across = glm::normalize(glm::cross(sun, Vec3(0, 1, 0)));
  EXPECT_NEAR(std::fabs(clip(v, v.centre + across * 40.0f).x), 1.0f, 1e-3f);
  EXPECT_GT(std::fabs(clip(v, v.centre + across * 41.0f).x), 1.0f);
}

TEST(ShadowViewTest, SmallStepsOfTheCameraMoveTheMapByWholeTexelsOnly) {
  const Vec3 sun = glm::normalize(Vec3(0.3f, -0.7f, -0.6f));
  const float texel_clip = 2.0f / 1024.0f;
  const Vec3 fixed_point{3, 0, 7};
  const float first = clip(fit_shadow_view({0, 1.7f, 0}, {0, 0, 1}, sun, 40.0f, 1024, 200.0f), fixed_point).x;
  for (int i = 1; i < 20; ++i) {
    // A step in x is 0.013 against a texel of 80 / 1024, about 0.078, so a map that followed the
    // camera exactly would land between texels.
    const Vec3 eye{0.013f * static_cast<float>(i), 1.7f, 0.007f * static_cast<float>(i)};
    const float x = clip(fit_shadow_view(eye, {0, 0, 1}, sun, 40.0f, 1024, 200.0f), fixed_point).x;
    const float texels = (x - first) / texel_clip;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f) << "step " << i;
  }
}

TEST(ShadowViewTest, ASunStraightOverheadOrACameraLookingDownStillGivesAView) {
  // Looking straight down leaves no heading over the ground, and the light is parallel to world
  // up. Normalising either zero vector would give NaN.
  const ShadowView v = fit_shadow_view({0, 10, 0}, {0, -1, 0}, {0, -1, 0}, 30.0f, 512, 100.0f);
  const Vec3 c = clip(v, {5, 0, 5});
  EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
  EXPECT_LT(std::fabs(c.x), 1.0f);
  EXPECT_LT(std::fabs(c.y), 1.0f);
}

}  // namespace
}  // namespace ih::test
