// The small components that switch, detach, flicker, scroll, fade and label: each on the
// smallest scene that shows what it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/animation.h"
#include "engine/ui/gui.h"
#include "engine/ui/raw_image.h"
#include "game/effects/GUIInfo.h"
#include "game/effects/RandomEffect.h"
#include "game/effects/disbale_parent.h"
#include "game/effects/enable_on_off.h"
#include "game/effects/fade.h"
#include "game/effects/remove_parent.h"
#include "game/effects/scrollImage.h"

namespace ih {
namespace {

// The display stays off while its component is added and filled in, so the first switch-on already
// sees the row's settings. Each row then checks both directions: what showing the display does to
// the target, and what hiding it does.
TEST(enable_on_off, SwitchesItsTargetWithItselfOrToTheGivenStateAfterALevel) {
  struct Case {
    bool if_level_complete;
    bool on_or_off;
    bool target_while_shown;
  } cases[] = {
      {false, false, true},  // without the level flag the target always comes on
      {false, true, true},
      {true, true, true},
      {true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.if_level_complete) + "/" + std::to_string(c.on_or_off));
    Engine engine{EngineOptions::quiet()};
    Object& target = engine.create_object("Model");
    // The target starts in the opposite state to the one expected, so the check after showing
    // proves that a switch took place. In the last row it starts on and must be turned off.
    target.set_active(!c.target_while_shown);
    Object& display = engine.create_object("Display");
    display.set_active(false);
    enable_on_off& link = display.add_component<enable_on_off>();
    link.IfLevelCOmplete = c.if_level_complete;
    link.onOrOff = c.on_or_off;
    link.Object_on_off = Ref<Object>(target);
    display.set_active(true);
    EXPECT_EQ(target.active_self(), c.target_while_shown);
    display.set_active(false);
    // In the last row the target is off before the display goes, so there this only shows that
    // hiding does not bring it back.
    EXPECT_FALSE(target.active_self());  // going away always takes the target along
  }
}

TEST(enable_on_off, GoingAwayAfterItsTargetWasDestroyedIsHarmless) {
  Engine engine{EngineOptions::quiet()};
  Object& display = engine.create_object("Display");
  enable_on_off& link = display.add_component<enable_on_off>();
  link.Object_on_off = Ref<Object>(engine.create_object("Model"));
  // The frame that follows lets the destruction finish, so the display is hidden when its
  // reference has no object left to switch.
  engine.destroy(*link.Object_on_off);
  engine.step_frame();
  display.set_active(false);
  // A Ref whose object is gone tests false, which is what code holding one must check before using
  // it.
  EXPECT_FALSE(link.Object_on_off);
}

TEST(RandomEffect, ShowsItsObjectInTheFramesWhoseDrawFrom1To99IsTenOrLess) {
  constexpr uint32_t k_seed = 77;
  EngineOptions options = EngineOptions::quiet();
  options.seed = k_seed;
  Engine engine{std::move(options)};
  Object& lamp = engine.create_object("Lamp");
  engine.create_object("Flicker").add_component<RandomEffect>().Obj = Ref<Object>(lamp);

  // The same generator, seeded alike, says which frames must show the lamp.
  RandomGenerator replay(k_seed);
  int shown = 0;
  // At 10 in 99, about 202 of the 2000 frames show the lamp, and the tolerance of 0.025 allows 50
  // frames either way. The fixed seed makes the count the same on every run.
  constexpr int k_frames = 2000;
  for (int frame = 0; frame < k_frames; ++frame) {
    engine.step_frame();
    // The upper bound is exclusive, so range(1, 100) yields 1 to 99. The replay stays in step only
    // while the engine makes exactly one draw per frame; another random user in this scene would
    // shift the sequence.
    const int draw = replay.range(1, 100);
    ASSERT_GE(draw, 1);
    ASSERT_LE(draw, 99);
    ASSERT_EQ(lamp.active_self(), draw <= 10) << "frame " << frame << ", draw " << draw;
    shown += lamp.active_self();
  }
  // Ten draws in 99: a flicker, not a blink.
  EXPECT_NEAR(static_cast<double>(shown) / k_frames, 10.0 / 99.0, 0.025);
}

// One body serves both detaching components, so they are held to the same behaviour.
template <class Detacher>
void check_detaches_keeping_its_place() {
  Engine engine{EngineOptions::quiet()};
  Object& crane = engine.create_object("Crane");
  crane.transform().set_position({4, 2, 0});
  crane.transform().set_euler_angles({0, 90, 0});
  Object& load = engine.create_object("Load", &crane.transform());
  load.transform().set_local_position({0, -1, 3});
  load.add_component<Detacher>();
  // Read while the load is still a child. The crane's quarter turn carries the local offset (0,
  // -1, 3) to (3, -1, 0) in the world, so the load stands at about (7, 1, 0).
  const Vec3 where = load.transform().position();
  engine.step_frame();
  EXPECT_EQ(load.transform().parent(), nullptr);
  EXPECT_LT(glm::distance(load.transform().position(), where), 1e-5f);
  // Were the load still attached, this would lift it from y = 1 to y = 6.
  crane.transform().translate({0, 5, 0});  // the old parent moves on without it
  EXPECT_LT(glm::distance(load.transform().position(), where), 1e-5f);
}

TEST(disbale_parent, TakesItsObjectOutOfItsParentWhereItStands) { check_detaches_keeping_its_place<disbale_parent>(); }
TEST(remove_parent, TakesItsObjectOutOfItsParentWhereItStands) { check_detaches_keeping_its_place<remove_parent>(); }

TEST(scrollImage, SlidesItsOwnRawImageByGameTimeTimesItsSpeed) {
  Engine engine{EngineOptions::quiet()};
  Object& stripe = engine.create_object("Stripe");
  RawImage& raw = stripe.add_component<RawImage>();
  scrollImage& scroll = stripe.add_component<scrollImage>();
  EXPECT_EQ(scroll.scrollSpeed, 0.5f);
  // Ninety frames are about 1.5 seconds, which at a speed of 0.5 moves x to about 0.75. The check
  // uses the engine's own clock instead of that figure.
  engine.run_frames(90);
  EXPECT_EQ(scroll.image.get(), &raw);  // taken when it started
  const float t = engine.time().time();
  EXPECT_NEAR(raw.uv_rect.x, t * 0.5f, 1e-5f);
  EXPECT_EQ(raw.uv_rect.y, 0.0f);
  EXPECT_EQ(raw.uv_rect.width, 1.0f);
  EXPECT_EQ(raw.uv_rect.height, 1.0f);
  engine.time().set_time_scale(0);  // game time: a paused game holds the stripe
  // t was read before the pause. If the scroll followed real time, these 30 frames would add
  // another 0.25 to x.
  engine.run_frames(30);
  EXPECT_NEAR(raw.uv_rect.x, t * 0.5f, 1e-4f);
}

TEST(fade, FadeInCrossFadesTheObjectsAnimationToItsClip) {
  Engine engine{EngineOptions::quiet()};
  Object& panel = engine.create_object("Panel");
  Animation& anim = panel.add_component<Animation>();
  anim.add_clip("Hidden", 1.0f, AnimationWrap::Loop);
  anim.add_clip("FadeIn", 2.0f);
  fade& f = panel.add_component<fade>();
  f.anim_name = "FadeIn";
  anim.play("Hidden");
  engine.step_frame();

  // Sent by name, so this also checks that the component answers to the message; the later call
  // goes to the method directly.
  panel.send_message("fade_in");
  EXPECT_TRUE(anim.is_playing("FadeIn"));
  EXPECT_EQ(anim.fading_clip(), "Hidden");
  engine.run_frames(9);  // 0.15 s into the default 0.3 s blend
  EXPECT_NEAR(anim.weight(), 0.5f, 0.02f);
  // That makes 21 frames, or 0.35 seconds, which is past the end of the blend.
  engine.run_frames(12);
  EXPECT_EQ(anim.weight(), 1.0f);
  EXPECT_EQ(anim.fading_clip(), "");

  f.anim_name = "Missing";  // an unknown clip is logged; what plays goes on
  f.fade_in();
  EXPECT_TRUE(anim.is_playing("FadeIn"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "Missing"));
}

TEST(GUIInfo, EachWritesItsTextOnALineOfItsOwnEveryFrame) {
  Engine engine{EngineOptions::quiet()};
  engine.create_object("Build").add_component<GUIInfo>().text = "build 42";
  engine.create_object("Map").add_component<GUIInfo>().text = "map: harbour";
  for (int frame = 0; frame < 3; ++frame) {
    engine.step_frame();
    const std::vector<GuiLabel>& labels = Gui::labels(engine);
    // Two labels on each frame also means that the list starts afresh: labels kept from the frame
    // before would make four on the second pass.
    ASSERT_EQ(labels.size(), 2u) << "frame " << frame;
    EXPECT_EQ(labels[0].text, "build 42");
    EXPECT_EQ(labels[1].text, "map: harbour");
    EXPECT_EQ(labels[0].rect.y, 0.0f);  // the first at the top left
    EXPECT_EQ(labels[0].rect.x, 0.0f);
    EXPECT_GE(labels[1].rect.y, labels[0].rect.y + labels[0].rect.height);  // the next below it
  }
}

}  // namespace
}  // namespace ih
