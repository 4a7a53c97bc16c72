// The turning models stay on their display's stage whatever the window's shape, only the
// showcase camera draws them, and a display's animation keeps running.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/armory/check.h"
#include "game/armory/weapon_showcase.h"
#include "game/data/game_catalogs.h"
#include "game/kit/kit_layers.h"
#include "game/ui/ui_builders.h"
#include "tests/game_setup.h"

namespace ih {
namespace {

// Checks the weapon showcase and the component that keeps a display animated. The first test
// builds a stage, a camera and a model, then resizes the window and projects the model's position
// back to pixels to compare it with the stage's centre. The second switches an Animator off and
// watches when the check component turns it on again, as a static interstitial flag changes.
TEST(WeaponShowcase, TheModelSitsInTheMiddleOfItsStageAtEveryWindowSize) {
  Engine engine{EngineOptions::quiet()};
  ASSERT_TRUE(test::set_up_game(engine));
  GameCatalogs& data = GameCatalogs::of(engine);
  Object& backdrop = engine.create_object("MenuCamera");
  Camera& menu_camera = backdrop.add_component<Camera>();
  Object& canvas_object = engine.create_object("Canvas");
  Canvas& canvas = canvas_object.add_component<Canvas>();
  canvas.set_match_width_or_height(0.5f);
  RectTransform::of(canvas_object);
  RectTransform& stage = ui_element(engine, "Stage", canvas_object.transform(), {0, 1}, {40, -150}, {1100, 690});
  Camera& camera = build_showcase_camera(engine);
  Object& model = build_showcase_model(engine, *data.weapons.find(2), camera, stage);
  camera.game_object().set_active(true);
  model.set_active(true);

  // No frame has run yet, so both masks must already be right after building and activation: the
  // menu camera skips the showcase layer, and the showcase camera draws nothing else.
  EXPECT_EQ(menu_camera.culling_mask & static_cast<int>(kit_layers::bit(kit_layers::Showcase)), 0);
  EXPECT_EQ(camera.culling_mask, static_cast<int>(kit_layers::bit(kit_layers::Showcase)));
  float first_size = 0;
  for (const Vec2 screen : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(1280, 1024), Vec2(2560, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // Both need the new size: the stage's rectangle comes from the canvas and the projection from
    // the camera, and different sizes would make the comparison meaningless.
    canvas.screen_size = screen;
    camera.screen_size = screen;
    engine.step_frame();
    const Rect r = stage.screen_rect();
    const Vec3 at = camera.world_to_screen_point(model.transform().position(), screen);
    EXPECT_NEAR(at.x, r.center().x, 1.0f);
    EXPECT_NEAR(at.y, r.center().y, 1.0f);
    // A point behind the camera can project to the same pixel, so the depth is checked as well.
    EXPECT_GT(at.z, 0.0f);
    // The same share of the stage at any size (the world's size of a screen fraction is fixed).
    const float size = model.transform().local_scale().x * screen.y / r.height;
    // The first window size sets the reference, and the later ones must stay within 2 % of it.
    if (first_size == 0) first_size = size;
    EXPECT_NEAR(size / first_size, 1.0f, 0.02f);
  }
}

TEST(DisplayAnimation, TheAnimatorComesBackOnceNoHouseInterstitialIsUp) {
  Engine engine{EngineOptions::quiet()};
  Object& o = engine.create_object("Display");
  Animator& animator = o.add_component<Animator>();
  o.add_component<check>();
  animator.set_enabled(false);
  Custom_Interstitial::custom_ins_started = true;
  engine.step_frame();
  EXPECT_FALSE(animator.enabled()) << "it holds still under a house interstitial";
  // The flag is static and outlives this engine, so clearing it also keeps it from reaching later
  // tests.
  Custom_Interstitial::custom_ins_started = false;
  engine.step_frame();
  EXPECT_TRUE(animator.enabled());
}

}  // namespace
}  // namespace ih
