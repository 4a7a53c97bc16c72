// The world's look drawn for real (Mesa's software renderer): the sun's shadows, the sky's
// gradient and a lamp's pool of light, each there at the default quality level and gone
// where the lowest level leaves it out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "tests/platform/render/gl_test_window.h"

namespace ih::test {
namespace {

constexpr int k_width = 640;
constexpr int k_height = 360;

class WorldLookRenderTest : public DrawingTest {
 protected:
  WorldLookRenderTest() : DrawingTest(k_width, k_height) {}

  void SetUp() override {
    DrawingTest::SetUp();
    if (not_drawing()) return;
    engine = std::make_unique<Engine>(EngineOptions::quiet());
    build_scene();
    engine->set_backend(backend.get());
  }

  /// A grey floor, a block standing on it with the sun low behind it, a lamp over the floor
  /// off to the right, and a sky from deep blue overhead to pale at the horizon.
  void build_scene() {
    Engine& e = *engine;
    RenderSettings& look = e.service<RenderSettings>();
    look.ambient_color = {0.25f, 0.25f, 0.25f, 1};
    look.sky_color = {0.1f, 0.2f, 0.6f, 1};
    look.sky_gradient = true;
    look.sky_horizon_color = {0.85f, 0.8f, 0.7f, 1};
    look.sun_disc_size = 2;

    Object& sun = e.create_object("Sun");
    sun.transform().set_rotation(look_rotation(glm::normalize(Vec3(0, -0.6f, -1))));
    Light& light = sun.add_component<Light>();
    light.color = Color::white();
    light.intensity = 0.7f;
    light.shadows = true;

    const MaterialRef grey = Material::make("Grey", {0.6f, 0.6f, 0.6f, 1});
    Object& floor = e.create_object("Floor");
    floor.transform().set_position({0, -0.5f, 20});
    floor.transform().set_local_scale({60, 1, 60});
    MeshRenderer& f = floor.add_component<MeshRenderer>();
    f.set_shared_material(grey);
    f.cast_shadows = false;
    Object& block = e.create_object("Block");
    block.transform().set_position({-3, 1.5f, 14});
    block.transform().set_local_scale({3, 3, 1});
    block.add_component<MeshRenderer>().set_shared_material(grey);

    Object& lamp = e.create_object("Lamp");
    lamp.transform().set_position({6, 2.5f, 12});
    Light& l = lamp.add_component<Light>();
    l.type = LightType::Point;
    l.color = {1, 0.6f, 0.2f, 1};
    l.intensity = 1.5f;
    l.range = 4;

    Object& eye = e.create_object("Main Camera");
    eye.set_tag(k_main_camera_tag);
    eye.transform().set_position({0, 3, 0});
    eye.transform().look_at({0, 1.5f, 14});
    eye.add_component<Camera>().far_clip_plane = 200;
  }

  /// Draws at a quality level; the colour of a 5x5 patch where a world point shows.
  RgbaImage draw(int quality) {
    engine->app().quality_level = quality;
    engine->run_frames(1);
    return backend->capture(*engine);
  }
  Rgb at_world(const RgbaImage& image, Vec3 world) const {
    const Vec3 p = Camera::main(*engine)->world_to_screen_point(world, {float(k_width), float(k_height)});
    return mean_around(image, static_cast<int>(std::lround(p.x)), image.height - 1 - static_cast<int>(std::lround(p.y)));
  }

};

// Ground behind the block (seen from the camera, the sun shines towards it from beyond), in
// the open beside it, under the lamp, and a spot as far off on the other side.
const Vec3 k_in_shadow{-3, 0, 12.5f};
const Vec3 k_in_sun{-9, 0, 12.5f};
const Vec3 k_under_lamp{6, 0, 12};
const Vec3 k_away_from_lamp{11, 0, 12};

TEST_F(WorldLookRenderTest, TheDefaultLevelShadowsTheGroundAndLightsItUnderALamp) {
  const RgbaImage image = draw(2);
  const Rgb shadow = at_world(image, k_in_shadow), sun = at_world(image, k_in_sun);
  EXPECT_LT(shadow.luminance(), sun.luminance() - 0.15f) << "shadow " << shadow.luminance() << " sun " << sun.luminance();
  const Rgb lamp = at_world(image, k_under_lamp), away = at_world(image, k_away_from_lamp);
  EXPECT_GT(lamp.r, away.r + 0.15f);
  EXPECT_GT(lamp.r - away.r, lamp.b - away.b) << "the lamp's light is warm";
}

TEST_F(WorldLookRenderTest, TheLowestLevelDrawsNeitherShadowsNorLampsNorTheGradient) {
  const RgbaImage image = draw(0);
  EXPECT_NEAR(at_world(image, k_in_shadow).luminance(), at_world(image, k_in_sun).luminance(), 0.03f);
  EXPECT_NEAR(at_world(image, k_under_lamp).r, at_world(image, k_away_from_lamp).r, 0.03f);
  const Rgb top = mean_around(image, k_width / 2, 3), low = mean_around(image, k_width / 2, 40);
  EXPECT_NEAR(top.b, low.b, 0.02f) << "one colour of sky";
}

// At a lower render scale the world is drawn into a picture of its own; the shadow pass,
// which draws into its depth map first, must hand that picture back, or the world lands in
// the window's corner and the picture shown is empty.
TEST_F(WorldLookRenderTest, AtHalfRenderScaleTheShadowedWorldStillFillsTheWindow) {
  engine->app().render_scale = 0.5f;
  const RgbaImage image = draw(2);
  const Rgb shadow = at_world(image, k_in_shadow), sun = at_world(image, k_in_sun);
  EXPECT_LT(shadow.luminance(), sun.luminance() - 0.15f) << "shadow " << shadow.luminance() << " sun " << sun.luminance();
  const Rgb top_right = mean_around(image, k_width - 20, 3);
  EXPECT_GT(top_right.b, top_right.r + 0.2f) << "the sky reaches the window's far corner";
}

TEST_F(WorldLookRenderTest, TheSkyFadesFromItsColourOverheadToTheHorizonColour) {
  const RgbaImage image = draw(2);
  // The camera looks a little down, so the top row is well above the horizon and a row just
  // over the block's top is near it.
  const Rgb high = mean_around(image, 20, 3);
  const Vec3 horizon_dir = Camera::main(*engine)->world_to_screen_point({0, 3, 190}, {float(k_width), float(k_height)});
  const Rgb near_horizon = mean_around(image, 20, image.height - 1 - static_cast<int>(horizon_dir.y) - 6);
  EXPECT_GT(high.b, high.r + 0.2f) << "deep blue overhead";
  EXPECT_GT(near_horizon.r, high.r + 0.2f) << "pale toward the horizon";
  EXPECT_LT(near_horizon.b - near_horizon.r, 0.15f);
}

}  // namespace
}  // namespace ih::test
