// The main menu's living backdrop and its soldier, on the menu as the game builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_catalogs.h"
#include "scenes/menu/main_menu_scene.h"

namespace ih::test {
namespace {

constexpr const char* k_decorations = "/Map_desert_compound/Decorations";
constexpr const char* k_stage = "/MenuCanvas/MainMenu/MainPanel/SoldierStage";

float yaw_of(const Object& o) {
  const Vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

class MenuBackdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(EngineOptions::quiet());
    ASSERT_EQ(GameCatalogs::of(*engine).load(IRONHOLLOW_SOURCE_DIR "/data"), "");
    engine->scenes().register_scene("main_menu", SceneDefinition{build_main_menu, {}});
    ASSERT_TRUE(engine->scenes().load_scene_now("main_menu"));
    engine->run_frames(2);
  }
  Object& at(const std::string& path) {
    Object* o = engine->find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : engine->create_object("missing");
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(MenuBackdrop, TheRadarStepsTheFlagsAndFansTurnTheLampFlickersAndTheCloudsDrift) {
  const std::string d = k_decorations;
  Object& radar = at(d + "/RadarMast/RadarHead");
  Object& flag = at(d + "/FlagPole/Flag");
  Object& blades = at(d + "/Fan/Blades");
  Object& clouds = at(d + "/CloudDeck");
  Object& lamp = at(d + "/RadarMast/LampGlow");
  const Quat blades_before = blades.transform().rotation();
  const float flag_before = yaw_of(flag), clouds_before = yaw_of(clouds);

  int lit = 0;
  constexpr int k_frames = 240;  // four seconds
  for (int frame = 0; frame < k_frames; ++frame) {
    engine->step_frame();
    lit += lamp.active_self();
  }
  // The dish has settled on a step of an eighth turn.
  const float steps = yaw_of(radar) / 45.0f;
  EXPECT_NEAR(steps, std::round(steps), 0.1f);
  EXPECT_GT(std::fabs(yaw_of(radar)), 1.0f) << "it has stepped";
  EXPECT_GT(std::fabs(std::remainder(yaw_of(flag) - flag_before, 360.0f)), 10.0f);
  EXPECT_GT(glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(blades.transform().rotation(), blades_before))))),
            10.0f);
  EXPECT_NEAR(std::remainder(yaw_of(clouds) - clouds_before, 360.0f), 1.5f * 4.0f, 0.2f);
  // Lit in about one frame in ten: a fault, not a blink.
  EXPECT_GT(lit, k_frames / 25);
  EXPECT_LT(lit, k_frames / 4);
}

TEST_F(MenuBackdrop, TheSoldierIsUpWithTheHomePanelTurnsWhenDraggedAndItsHintGoes) {
  Object& preview = at("/SoldierPreview");
  Object& turntable = at("/SoldierPreview/Turntable");
  Object& hint = at(std::string(k_stage) + "/Hint");
  EXPECT_TRUE(preview.active_self());
  EXPECT_TRUE(hint.active_in_hierarchy());

  // A drag to the right across him turns him, step by step.
  EventSystem* events = engine->find_object_of_type<EventSystem>();
  ASSERT_NE(events, nullptr);
  const Vec2 middle = RectTransform::of(at(k_stage)).screen_rect().center();
  const float before = yaw_of(turntable);
  events->process(k_mouse_pointer_id, middle, PointerPhase::Down);
  for (int step = 1; step <= 3; ++step) {
    events->process(k_mouse_pointer_id, middle + Vec2(12.0f * static_cast<float>(step), 0), PointerPhase::Drag);
  }
  events->process(k_mouse_pointer_id, middle + Vec2(36, 0), PointerPhase::Up);
  EXPECT_NEAR(std::remainder(yaw_of(turntable) - before, 360.0f), -30.0f, 0.1f);

  // The hint goes after a few seconds, also while the game's clock is held.
  engine->time().set_time_scale(0);
  engine->run_frames(7 * 60);
  EXPECT_FALSE(hint.active_self());
  engine->time().set_time_scale(1);

  // Another panel over the home screen takes him away; back home he stands there again.
  at("/MenuCanvas/MainMenu/MainPanel").set_active(false);
  EXPECT_FALSE(preview.active_self());
  at("/MenuCanvas/MainMenu/MainPanel").set_active(true);
  EXPECT_TRUE(preview.active_self());
}

TEST_F(MenuBackdrop, TheStripeUnderTheTitleRunsSlowly) {
  RawImage* tape = at("/MenuCanvas/MainMenu/MainPanel/Stripe").get_component<RawImage>();
  ASSERT_NE(tape, nullptr);
  const float before = tape->uv_rect.x;
  engine->run_frames(60);
  EXPECT_NEAR(tape->uv_rect.x - before, 0.02f, 1e-3f);  // a fiftieth of its width a second
  EXPECT_EQ(tape->texture, "hazard");
}

}  // namespace
}  // namespace ih::test
