// The small aiming helpers: the movement-speed slider and its stored setting, the layer cull
// distance, the beam, the health bar and the drag tool.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/aiming/CamFarHandler.h"
#include "game/aiming/LineRenderControl.h"
#include "game/aiming/Nl_DragObject.h"
#include "game/aiming/PlayerSpeedSlider.h"
#include "game/aiming/health_bar_controller.h"
#include "game/aiming/hud_widgets.h"
#include "game/kit/player/player_motor.h"
#include "game/kit/player/player_prefab.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

// Gives each test a new engine with the game set up, so settings and objects made by one helper's
// test do not reach the next.
class AimHelpersTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions::quiet()};
  GameSetUp game_set_up{engine};

  // Creates another canvas on each call and returns its transform as the parent for a widget.
  Transform& canvas() {
    Object& c = engine.create_object("Canvas");
    c.add_component<Canvas>();
    RectTransform::of(c);
    return c.transform();
  }
};

TEST_F(AimHelpersTest, SpeedSliderStoresAndShowsHalfWhenTheSettingIsMissing) {
  // The test is about the missing setting; if the set-up had stored one, the default of one half
  // would not be exercised.
  ASSERT_FALSE(Prefs::has(keys::PlayerSen));
  SpeedSliderWidget w = build_speed_slider(engine, canvas(), {0.5f, 0.5f}, {0, 0}, {600, 30}, nullptr);
  engine.step_frame();
  EXPECT_TRUE(Prefs::has(keys::PlayerSen));
  EXPECT_FLOAT_EQ(Prefs::get(keys::PlayerSen), 0.5f);
  EXPECT_FLOAT_EQ(w.slider.value(), 0.5f);
}

TEST_F(AimHelpersTest, SpeedSliderShowsTheStoredSettingAndStoresThePlayersChange) {
  Prefs::set(keys::PlayerSen, 0.8f);
  SpeedSliderWidget w = build_speed_slider(engine, canvas(), {0.5f, 0.5f}, {0, 0}, {600, 30}, nullptr);
  engine.step_frame();
  EXPECT_FLOAT_EQ(w.slider.value(), 0.8f);
  EXPECT_FLOAT_EQ(Prefs::get(keys::PlayerSen), 0.8f) << "showing a value does not store it again";
  // Setting the slider's value stands in for the player's drag: it has to run the change handler,
  // which stores 0.2 in place of 0.8.
  w.slider.set_value(0.2f);
  EXPECT_FLOAT_EQ(Prefs::get(keys::PlayerSen), 0.2f);
  EXPECT_FLOAT_EQ(w.slider.value(), 0.2f);
}

TEST_F(AimHelpersTest, SpeedSliderHasTheWalkerRecomputeItsSpeed) {
  Object& player = make_player(engine, {0, 0, 0});
  // The motor sits somewhere below the player's root object, and `true` extends the search to
  // inactive children.
  PlayerMotor* motor = player.get_component_in_children<PlayerMotor>(true);
  ASSERT_NE(motor, nullptr);
  SpeedSliderWidget w = build_speed_slider(engine, canvas(), {0.5f, 0.5f}, {0, 0}, {600, 30}, motor);
  engine.advance(1.0);
  EXPECT_FLOAT_EQ(motor->walk_speed(), GameManager::PlayerSpeed * 0.5f);
  w.slider.set_value(0.25f);
  // The motor takes up a new setting only after its adjust delay, so the test waits that long plus
  // 0.1 s. With the slider at 0.25 the walk speed is then a quarter of PlayerSpeed.
  engine.advance(PlayerMotor::k_adjust_delay + 0.1);
  EXPECT_FLOAT_EQ(motor->walk_speed(), GameManager::PlayerSpeed * 0.25f);
}

TEST_F(AimHelpersTest, CamFarHandlerKeepsLayer29AndAppliesAChangeOnTheNextFrame) {
  Object& cam_object = engine.create_object("Camera");
  Camera& cam = cam_object.add_component<Camera>();
  // Filled with 77 so that the handler's writing shows: layer 29 gets its own distance of -20 and
  // the remaining layers go to 0. Any layer it passed over would still read 77.
  cam.layer_cull_distances.fill(77.0f);
  CamFarHandler& far = cam_object.add_component<CamFarHandler>();
  engine.step_frame();
  for (int layer = 0; layer < k_layer_count; ++layer) {
    EXPECT_FLOAT_EQ(cam.layer_cull_distances[static_cast<size_t>(layer)], layer == 29 ? -20.0f : 0.0f) << layer;
  }
  far.Val = 350.0f;
  // Assigning Val changes nothing by itself; the camera keeps -20 until the handler's next frame
  // copies the new distance over.
  EXPECT_FLOAT_EQ(cam.layer_cull_distances[29], -20.0f);
  engine.step_frame();
  EXPECT_FLOAT_EQ(cam.layer_cull_distances[29], 350.0f);
  EXPECT_FLOAT_EQ(cam.cull_distance(29), 350.0f);
}

TEST_F(AimHelpersTest, BeamReachesItsTargetWithTheTextureRepeatingPerUnit) {
  Object& beam = engine.create_object("Beam");
  beam.transform().set_position({1, 2, 3});
  LineRenderer& line = beam.add_component<LineRenderer>();
  LineRenderControl& control = beam.add_component<LineRenderControl>();
  Object& target = engine.create_object("Target");
  // The offset from the beam is (3, 0, 4), whose length is 5. Both the line's end and the
  // horizontal texture repeat should come out as 5.
  target.transform().set_position({4, 2, 7});  // 5 m away
  control.target = Ref<Object>(target);
  control.mat = Material::make("beam");
  engine.step_frame();
  // Guards the reads of point 1 below, which need at least two points.
  ASSERT_GE(line.position_count(), 2);
  // The points are local to the beam object, so the distance appears on z alone. The end meets the
  // target in the world only because the object is also turned to face it, which the
  // world_positions check confirms.
  EXPECT_NEAR(line.get_position(1).z, 5.0f, 1e-4f);
  EXPECT_NEAR(control.mat->texture_scale.x, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(control.mat->texture_scale.y, 1.0f);
  EXPECT_EQ(line.shared_material(), control.mat);
  const std::vector<Vec3> world = line.world_positions();
  EXPECT_NEAR(glm::length(world.back() - target.transform().position()), 0.0f, 1e-3f);

  // Now straight ahead by 2, so length and repeat must shrink again and not keep the longer
  // values.
  target.transform().set_position({1, 2, 5});
  engine.step_frame();
  EXPECT_NEAR(line.get_position(1).z, 2.0f, 1e-4f);
  EXPECT_NEAR(control.mat->texture_scale.x, 2.0f, 1e-4f);
}

struct HealthCase {
  int health;
  float scale;
  float x;
};

class HealthBarTest : public AimHelpersTest, public ::testing::WithParamInterface<HealthCase> {};

// Health is limited to 0 to 100 and divided by 100 for the scale; x is then -1.5 times the missing
// part. Health 20 gives scale 0.2 and x = -1.5 * 0.8 = -1.2. The shift keeps the left end in place
// while the bar scales about its centre.
TEST_P(HealthBarTest, BarShrinksTowardItsLeftEnd) {
  Object& bar = engine.create_object("HealthBar");
  Object& fg = engine.create_object("Foreground", &bar.transform());
  health_bar_controller& c = bar.add_component<health_bar_controller>();
  c.fg_object = Ref<Object>(fg);
  bar.send_message("change_health", GetParam().health);
  EXPECT_FLOAT_EQ(fg.transform().local_scale().x, GetParam().scale);
  EXPECT_FLOAT_EQ(fg.transform().local_scale().y, 1.0f);
  EXPECT_FLOAT_EQ(fg.transform().local_position().x, GetParam().x);
}

// 130 and -10 lie outside the range and must give the same bar as 100 and 0, neither overlong nor
// mirrored.
INSTANTIATE_TEST_SUITE_P(Values, HealthBarTest,
                         ::testing::Values(HealthCase{50, 0.5f, -0.75f}, HealthCase{130, 1.0f, 0.0f},
                                           HealthCase{100, 1.0f, 0.0f}, HealthCase{-10, 0.0f, -1.5f},
                                           HealthCase{20, 0.2f, -1.2f}));

TEST_F(AimHelpersTest, DragToolPicksUpCarriesAndDropsABody) {
  engine.service<PhysicsWorld>();
  Object& cam_object = engine.create_object("MainCamera");
  Camera& cam = cam_object.add_component<Camera>();
  Object& crate = engine.create_object("Crate");
  crate.transform().set_position({0, 0, 10});
  crate.add_component<BoxCollider>().set_size({1, 1, 1});
  Rigidbody& body = crate.add_component<Rigidbody>();
  Nl_DragObject& drag = crate.add_component<Nl_DragObject>();
  InputState& in = engine.input();
  // The mouse at the screen centre points straight down the camera's axis at the crate, 10 units
  // ahead.
  in.set_mouse_position(cam.screen_size * 0.5f);
  // Without a camera nothing happens.
  in.press(KeyCode::LeftAlt);
  in.press(KeyCode::Mouse1);
  engine.step_frame();
  EXPECT_FALSE(drag.isTaken);
  // Released so that the next press counts as a new one. LeftAlt stays down, so from here the
  // mouse button alone starts the pick-up.
  in.release(KeyCode::Mouse1);
  engine.step_frame();

  Nl_DragObject::Cam = Ref<Camera>(cam);
  in.press(KeyCode::Mouse1);
  engine.step_frame();
  ASSERT_TRUE(drag.isTaken);
  EXPECT_NEAR(drag.distanceZ, 10.0f, 1e-3f);
  EXPECT_FALSE(body.use_gravity());
  // Alt is needed to pick the crate up but not to carry it; letting it go here shows that the
  // mouse button alone keeps the hold.
  in.release(KeyCode::LeftAlt);
  // Carried: the mouse moves right, the crate follows at the same depth.
  in.set_mouse_position(cam.screen_size * 0.5f + Vec2(200, 0));
  engine.step_frame();
  const Vec3 expected = cam.screen_to_world_point({cam.screen_size.x * 0.5f + 200, cam.screen_size.y * 0.5f, 10.0f},
                                                  cam.screen_size);
  // The tool adds the offset between the crate and the grabbed point, so the crate does not jump
  // to the cursor. The next check asks for real movement, independent of this conversion.
  EXPECT_NEAR(crate.transform().position().x, expected.x + drag.offset.x, 1e-2f);
  EXPECT_GT(crate.transform().position().x, 0.5f);
  in.release(KeyCode::Mouse1);
  engine.step_frame();
  EXPECT_FALSE(drag.isTaken);
  EXPECT_TRUE(body.use_gravity());
}

// The camera reference is static and outlives any single engine, so setting up the next game must
// clear it or it would refer to an object of an earlier run.
TEST_F(AimHelpersTest, DragToolCameraIsClearedForEachRun) {
  Object& cam_object = engine.create_object("MainCamera");
  Nl_DragObject::Cam = Ref<Camera>(cam_object.add_component<Camera>());
  Engine next{EngineOptions::quiet()};
  ASSERT_TRUE(set_up_game(next));
  EXPECT_FALSE(Nl_DragObject::Cam);
}

}  // namespace
}  // namespace ih::test
