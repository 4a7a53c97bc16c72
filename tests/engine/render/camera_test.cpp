/*
 * Tests how a camera is chosen, how it turns screen pixels into world rays and back, and what it
 * culls. Selection depends on engine state: the tag, the enabled and active flags, creation order
 * and depth. The ray tests share a fixture with one default camera at the origin looking along +z,
 * and pass the screen size into each call. Screen points start at the bottom left with y going up,
 * so expected values can be worked out by hand from the field of view and the aspect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"

namespace ih::test {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

// Each axis is checked on its own, so a failure names the one that is off. The tolerance is
// absolute, so points far from the origin may need a larger one.
void expect_vec(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(CameraMain, IsTheFirstActiveEnabledCameraTaggedMainCamera) {
  Engine engine(quiet());
  // Without an argument, main() finds the engine by itself; the last check of this test shows that
  // both forms agree.
  EXPECT_EQ(Camera::main(), nullptr);

  Object& untagged = engine.create_object("Minimap");
  untagged.add_component<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);

  Object& off = engine.create_object("Off");
  off.set_tag(k_main_camera_tag);
  // Each of these cameras fails exactly one condition: the first lacks the tag, this one is
  // disabled, and the next sits on an inactive object.
  off.add_component<Camera>().set_enabled(false);
  Object& hidden = engine.create_object("Hidden");
  hidden.set_tag(k_main_camera_tag);
  hidden.add_component<Camera>();
  hidden.set_active(false);
  EXPECT_EQ(Camera::main(), nullptr);

  Object& first = engine.create_object("Main Camera");
  first.set_tag(k_main_camera_tag);
  Camera& cam = first.add_component<Camera>();
  Object& second = engine.create_object("Second");
  second.set_tag(k_main_camera_tag);
  second.add_component<Camera>();
  EXPECT_EQ(Camera::main(), &cam);

  hidden.set_active(true);  // created earlier, so it comes first once active
  EXPECT_EQ(Camera::main(), hidden.get_component<Camera>());
  EXPECT_EQ(Camera::main(engine), hidden.get_component<Camera>());
}

TEST(CameraMain, AllCamerasComeInDepthOrder) {
  Engine engine(quiet());
  Camera& a = engine.create_object("A").add_component<Camera>();
  Camera& b = engine.create_object("B").add_component<Camera>();
  a.depth = 2;
  b.depth = -1;
  const auto all = Camera::all_cameras(engine);
  ASSERT_EQ(all.size(), 2u);
  // Lower depth comes first, so B at -1 precedes A at 2 although A was created earlier.
  EXPECT_EQ(all[0], &b);
  EXPECT_EQ(all[1], &a);
}

class CameraRays : public ::testing::Test {
 protected:
  CameraRays() : engine(quiet()) {
    // The object has the name but not the tag, so these tests go through cam; Camera::main() would
    // not find it.
    cam = &engine.create_object("Main Camera").add_component<Camera>();
  }
  Engine engine;
  Camera* cam = nullptr;
  const Vec2 screen{1920, 1080};
};

TEST_F(CameraRays, CentreLooksStraightAheadFromTheNearPlane) {
  const Ray r = cam->screen_point_to_ray({960, 540}, screen);
  expect_vec(r.direction, {0, 0, 1});
  // Rays start on the near plane, 0.3 ahead of the camera, and not at the camera's position.
  expect_vec(r.origin, {0, 0, 0.3f});

  // Turned 90 degrees right and moved: the centre ray follows the transform.
  cam->transform().set_position({5, 1, 0});
  cam->transform().set_euler_angles({0, 90, 0});
  const Ray turned = cam->screen_point_to_ray({960, 540}, screen);
  expect_vec(turned.direction, {1, 0, 0});
  // The turn maps forward from +z to +x, so the near plane offset now adds to x: 5 + 0.3 = 5.3.
  expect_vec(turned.origin, {5.3f, 1, 0});
}

TEST_F(CameraRays, CornerRaysSpanTheFieldOfView) {
  // Half of the default vertical field of view of 60 degrees. tan(30) is about 0.577, and times
  // the aspect of 1.778 it gives about 1.026 sideways at depth 1.
  const float t = std::tan(glm::radians(30.0f));
  const float aspect = 1920.0f / 1080.0f;
  const Ray bottom_left = cam->screen_point_to_ray({0, 0}, screen);
  expect_vec(bottom_left.direction, glm::normalize(Vec3(-t * aspect, -t, 1)));
  const Ray top_right = cam->screen_point_to_ray(screen, screen);
  expect_vec(top_right.direction, glm::normalize(Vec3(t * aspect, t, 1)));
  // The vertical angle between top and bottom edge rays is the field of view.
  const Ray top = cam->screen_point_to_ray({960, 1080}, screen);
  const Ray bottom = cam->screen_point_to_ray({960, 0}, screen);
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, bottom.direction))), 60.0f, 1e-3f);

  cam->field_of_view = 90;
  const Ray wide = cam->screen_point_to_ray({960, 1080}, screen);
  // At 90 degrees the half angle is 45 and its tangent 1, so the top edge rises one unit for each
  // unit forward.
  expect_vec(wide.direction, glm::normalize(Vec3(0, 1, 1)));
}

TEST_F(CameraRays, WorldToScreenInvertsTheRay) {
  cam->transform().set_position({2, 3, -4});
  cam->transform().set_euler_angles({20, 35, 0});
  for (Vec2 p : {Vec2(100, 200), Vec2(1800, 50), Vec2(960, 540)}) {
    const Ray r = cam->screen_point_to_ray(p, screen);
    // Any point on the ray must land on the same pixel; 25 units makes an error in direction large
    // enough to notice.
    const Vec3 world = r.get_point(25);
    const Vec3 back = cam->world_to_screen_point(world, screen);
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
    EXPECT_GT(back.z, 0);
    // The depth from the forward conversion has to be passed back in, because a pixel alone stands
    // for a whole ray.
    const Vec3 again = cam->screen_to_world_point({p.x, p.y, back.z}, screen);
    expect_vec(again, world, 1e-3f);
  }
  // Behind the camera reads as negative depth.
  EXPECT_LT(cam->world_to_screen_point(cam->transform().position() - cam->transform().forward(), screen).z, 0);
}

TEST_F(CameraRays, ViewportRectLimitsThePixelRect) {
  // The rect is in fractions of the screen: x is 0.5 * 1920 = 960 and the width is 960 too. The
  // aspect then follows from this part, 960 / 1080, and not from the full screen.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixel_rect(screen), (Rect{960, 0, 960, 1080}));
  EXPECT_FLOAT_EQ(cam->aspect(screen), 960.0f / 1080.0f);
  // The centre of the right half is the camera's centre.
  expect_vec(cam->screen_point_to_ray({1440, 540}, screen).direction, {0, 0, 1});
  // Viewport coordinates are relative to the camera's own rect: (1440 - 960) / 960 = 0.5.
  EXPECT_EQ(cam->screen_to_viewport_point({1440, 540}, screen), Vec2(0.5f, 0.5f));

  // The projection matrix maps the near and far planes to the depth range ends.
  const Mat4 proj = cam->projection_matrix(1.0f);
  // Points ahead of the camera have positive z in this projection. Dividing by w below turns the
  // clip coordinates into the -1 to 1 depth range.
  const Vec4 n = proj * Vec4(0, 0, cam->near_clip_plane, 1);
  const Vec4 f = proj * Vec4(0, 0, cam->far_clip_plane, 1);
  EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
  EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
}

TEST_F(CameraRays, LayerCullDistancesFallBackToTheFarPlane) {
  cam->far_clip_plane = 500;
  cam->layer_cull_distances[8] = 60;
  cam->layer_cull_distances[9] = 900;  // never beyond the far plane
  // A layer without a distance of its own uses the far plane, so changing far_clip_plane moves it
  // along.
  EXPECT_FLOAT_EQ(cam->cull_distance(0), 500);
  EXPECT_FLOAT_EQ(cam->cull_distance(8), 60);
  EXPECT_FLOAT_EQ(cam->cull_distance(9), 500);
  EXPECT_TRUE(cam->draws(8, 59));
  EXPECT_FALSE(cam->draws(8, 61));
  // Clears only the bit of layer 8. The mask now rejects the layer even at distance 1, well within
  // its limit of 60.
  cam->culling_mask = ~(1 << 8);
  EXPECT_FALSE(cam->draws(8, 1));
  EXPECT_TRUE(cam->draws(31, 1));
  // The mask has bits 0 to 31. A layer past them has to be turned away before any shift, since
  // shifting a 32-bit int by 32 is undefined.
  EXPECT_FALSE(cam->draws(32, 1));
}

}  // namespace
}  // namespace ih::test
