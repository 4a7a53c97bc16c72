/*
 * Checks a component that copies its settings into the engine's application services when it
 * starts, quits on the back key and can draw a frame-rate label. Each test builds its own engine,
 * adds the component, sets its fields and only then steps frames, because the settings are applied
 * on the first step. The label test also replaces the frame clock, so the rate it reads is exact
 * and does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/menus/AppCoreControl.h"

namespace ih::test {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

/// Frames whose length the test picks as it goes.
class SettableClock : public FrameClock {
 public:
  // Keeps a pointer, not a copy: the test changes the number between frames and the next frame
  // uses it. The number must outlive the engine that owns the clock.
  explicit SettableClock(double* seconds) : seconds_(seconds) {}
  double next_frame_seconds() override { return *seconds_; }

 private:
  double* seconds_;
};

TEST(AppCoreControl, AppliesItsSettingsWhenTheSceneStarts) {
  struct Case {
    const char* name;
    int frame_rate;
    bool vsync;
    int queued;
    bool pause_on_focus_loss;
    AASetting aa;
    int expected_msaa;
  };
  // The expected value is the setting's place in its enum, not a sample count, so x8 gives 3.
  const Case cases[] = {
      {"defaults", 90, false, 2, false, AASetting::x4, 2},  // x4 passes its number, 2
      {"all changed", 30, true, 1, true, AASetting::x8, 3},
      {"no antialiasing", 60, false, 3, false, AASetting::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(quiet());
    AppServices& app = engine.app();
    // With the opposite in place beforehand, a component that never wrote the flag would fail.
    app.run_in_background = c.pause_on_focus_loss;  // start from the opposite of what is due
    auto& control = engine.create_object("AppCore").add_component<AppCoreControl>();
    // The first case leaves the fields untouched, so its row checks the component's own defaults.
    if (std::string(c.name) != "defaults") {
      control.frameRateLimit = c.frame_rate;
      control.enableVsync = c.vsync;
      control.maxQueuedFrames = c.queued;
      control.pauseOnFocusLoss = c.pause_on_focus_loss;
      control.antialiasing = c.aa;
    }
    engine.step_frame();
    EXPECT_EQ(app.target_frame_rate, c.frame_rate);
    EXPECT_EQ(app.quality.vsync_count, c.vsync ? 1 : 0);
    EXPECT_EQ(app.max_queued_frames, c.queued);
    EXPECT_EQ(app.run_in_background, !c.pause_on_focus_loss);
    EXPECT_EQ(app.msaa_override, c.expected_msaa);
    EXPECT_EQ(app.msaa_samples(), c.expected_msaa);
  }
}

TEST(AppCoreControl, TheBackKeyQuitsAtOnce) {
  Engine engine(quiet());
  engine.create_object("AppCore").add_component<AppCoreControl>();
  // Another key comes first, to show that not just any press quits.
  engine.input().press(KeyCode::Return);
  engine.run_frames(3);
  EXPECT_FALSE(engine.app().quit_requested());

  engine.input().press(KeyCode::Escape);
  engine.step_frame();
  EXPECT_TRUE(engine.app().quit_requested());
}

TEST(AppCoreControl, FpsLabelShowsTheSmoothedRate) {
  // Declared before the engine so that it is destroyed after the clock that points to it.
  double frame_seconds = 1.0 / 60.0;
  EngineOptions options = quiet();
  options.clock = std::make_unique<SettableClock>(&frame_seconds);
  Engine engine(std::move(options));
  Object& eye = engine.create_object("Camera");
  eye.set_tag(k_main_camera_tag);
  eye.add_component<Camera>().screen_size = Vec2(1280, 720);
  engine.create_object("AppCore").add_component<AppCoreControl>().showFps = true;

  engine.run_frames(60);
  const std::vector<GuiLabel>& labels = Gui::labels(engine);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "~60 fps");
  EXPECT_EQ(labels[0].rect, (Rect{0, 0, 1280, 720}));

  // One slow frame moves the reading a tenth of the way: 1 / (0.9/60 + 0.1/30) ≈ 54.5.
  frame_seconds = 1.0 / 30.0;
  engine.step_frame();
  EXPECT_EQ(Gui::labels(engine).at(0).text, "~55 fps");
  // Each frame keeps 0.9 of the old reading, so after 120 frames almost nothing of the earlier
  // rate is left.
  engine.run_frames(120);
  EXPECT_EQ(Gui::labels(engine).at(0).text, "~30 fps");
}

TEST(AppCoreControl, NoLabelUnlessAsked) {
  Engine engine(quiet());
  engine.create_object("AppCore").add_component<AppCoreControl>();
  engine.run_frames(60);
  EXPECT_TRUE(Gui::labels(engine).empty());
}

}  // namespace
}  // namespace ih::test
