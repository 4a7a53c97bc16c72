/*
 * Tests the state that rendering components keep: material sharing, line points, animator triggers
 * and clip playback. No picture is compared; the tests set a component up, run frames where time
 * matters and read its values back. Playback advances with scaled time at 60 frames a second, so
 * 15 frames stand for 0.25 seconds and a time scale of 0 freezes it.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/animation.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace ih::test {
namespace {

class RenderersTest : public ::testing::Test {
 protected:
  RenderersTest() : engine(quiet()) {}
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  Engine engine;
};

TEST_F(RenderersTest, MaterialIsSharedUntilOneRendererAsksForItsOwn) {
  const MaterialRef enemy = Material::make("Enemy", Color::white());
  MeshRenderer& a = engine.create_object("A").add_component<MeshRenderer>();
  MeshRenderer& b = engine.create_object("B").add_component<MeshRenderer>();
  a.set_shared_material(enemy);
  b.set_shared_material(enemy);

  // The first call to material() gives the renderer a private copy of the shared material. Code
  // that only wants to read should use shared_material(), which leaves the sharing intact.
  a.material().color = Color::red();  // hit flash on one enemy only
  EXPECT_EQ(enemy->color, Color::white());
  EXPECT_EQ(a.material().color, Color::red());
  EXPECT_EQ(b.shared_material(), enemy);
  // The copy also replaces the renderer's shared material, so a later change to enemy no longer
  // reaches a.
  EXPECT_NE(a.shared_material(), enemy);
  // Asking again gives the same copy, not a new one.
  Material* own = &a.material();
  EXPECT_EQ(&a.material(), own);

  // An assigned material is the renderer's own: changes go straight to it.
  const MaterialRef glow = Material::make("Glow");
  b.set_material(glow);
  // No copy is made this time. If material() cloned here as it did for a, glow would keep its old
  // emissive colour.
  b.material().emissive_color = Color::red();
  EXPECT_EQ(glow->emissive_color, Color::red());

  MeshRenderer& bare = engine.create_object("C").add_component<MeshRenderer>();
  EXPECT_EQ(bare.shared_material(), nullptr);
  // A renderer without a material gets one on this first request, so the call works although
  // shared_material() is null. An alpha below 1 also switches the blend mode.
  bare.material().set_alpha(0.5f);
  EXPECT_EQ(bare.material().blend, MaterialBlend::Transparent);
  bare.material().set_alpha(4.0f);
  // Alpha is clamped, so 4 is stored as 1.
  EXPECT_FLOAT_EQ(bare.material().alpha(), 1.0f);
}

TEST_F(RenderersTest, LinePositionsInWorldOrLocalSpace) {
  Object& o = engine.create_object("Tracer");
  LineRenderer& line = o.add_component<LineRenderer>();
  line.set_position_count(2);
  line.set_position(0, {0, 0, 0});
  line.set_position(1, {0, 0, 10});
  // Two positions allow the indices 0 and 1. Index 2 is logged and dropped and does not grow the
  // line, so the length stays 10.
  line.set_position(2, {1, 1, 1});
  EXPECT_TRUE(engine.log().contains(LogLevel::Error, "out of 2"));
  EXPECT_FLOAT_EQ(line.length(), 10);

  o.transform().set_position({5, 0, 0});
  o.transform().set_local_scale({2, 2, 2});
  // In world space the stored points are final, and the object's move and scale don't touch them.
  EXPECT_EQ(line.world_positions()[1], Vec3(0, 0, 10));
  line.use_world_space = false;
  // The same point taken as local is scaled, then moved: (0, 0, 10) * 2 + (5, 0, 0) = (5, 0, 20).
  // The length is measured after this and doubles as well.
  EXPECT_EQ(line.world_positions()[1], Vec3(5, 0, 20));
  EXPECT_FLOAT_EQ(line.length(), 20);
}

TEST_F(RenderersTest, AnimatorRecordsTriggersAndKeepsParameters) {
  Animator& anim = engine.create_object("Soldier").add_component<Animator>();
  anim.set_trigger("Fire");
  anim.set_trigger("Reload");
  anim.set_trigger("Fire");
  EXPECT_EQ(anim.last_trigger(), "Fire");
  EXPECT_EQ(anim.trigger_history(), (std::deque<std::string>{"Fire", "Reload", "Fire"}));
  EXPECT_TRUE(anim.consume_trigger("Fire"));
  // A trigger is a flag and not a counter: Fire was set twice, yet one consume clears it. The
  // history keeps both entries.
  EXPECT_FALSE(anim.consume_trigger("Fire"));
  anim.reset_trigger("Reload");
  EXPECT_FALSE(anim.is_trigger_set("Reload"));

  // A parameter that was never set reads as false.
  EXPECT_FALSE(anim.get_bool("Run"));
  anim.set_bool("Run", true);
  EXPECT_TRUE(anim.get_bool("Run"));
  anim.set_float("Speed", 2.5f);
  EXPECT_FLOAT_EQ(anim.get_float("Speed"), 2.5f);

  for (int i = 0; i < 100; ++i) anim.set_trigger("Step");
  // The history is capped, so triggers fired over a long game can't make it grow without end.
  EXPECT_EQ(anim.trigger_history().size(), Animator::k_trigger_history);
}

TEST_F(RenderersTest, AnimationPlaysForItsLengthInScaledTime) {
  Object& door = engine.create_object("Door");
  Animation& anim = door.add_component<Animation>();
  anim.add_clip("Open", 0.5f);
  anim.add_clip("Idle", 1.0f, AnimationWrap::Loop);
  EXPECT_EQ(anim.clip, "Open");  // the first clip is the default
  EXPECT_FALSE(anim.is_playing());

  EXPECT_TRUE(anim.play());
  EXPECT_TRUE(anim.is_playing("Open"));
  engine.run_frames(15);
  EXPECT_NEAR(anim.time(), 0.25f, 1e-4f);
  engine.time().set_time_scale(0);  // a paused game holds the animation
  engine.run_frames(60);
  EXPECT_TRUE(anim.is_playing());
  engine.time().set_time_scale(1);
  // Adds the missing 0.25 seconds. The 60 paused frames counted for nothing, so the clip ends
  // exactly here.
  engine.run_frames(15);
  EXPECT_FALSE(anim.is_playing());

  anim.play("Idle");
  engine.run_frames(150);
  EXPECT_TRUE(anim.is_playing("Idle"));
  // 150 frames are 2.5 seconds; a looping clip of length 1 wraps to 0.5.
  EXPECT_NEAR(anim.time(), 0.5f, 1e-3f);

  EXPECT_FALSE(anim.play("Missing"));
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "Missing"));
  // A failed play() has no side effect: the clip that was running goes on.
  EXPECT_TRUE(anim.is_playing("Idle"));
  door.set_active(false);
  EXPECT_FALSE(anim.is_playing());
}

TEST_F(RenderersTest, CrossFadeBlendsInTheNewClipAndLeavesAPlayingOneAlone) {
  Object& door = engine.create_object("Door");
  Animation& anim = door.add_component<Animation>();
  anim.add_clip("Idle", 1.0f, AnimationWrap::Loop);
  anim.add_clip("Open", 2.0f);

  EXPECT_TRUE(anim.cross_fade("Idle", 0.5f));  // from rest: it fades in from nothing
  EXPECT_EQ(anim.weight(), 0.0f);
  EXPECT_EQ(anim.fading_clip(), "");
  engine.run_frames(15);
  EXPECT_NEAR(anim.weight(), 0.5f, 1e-3f);
  EXPECT_TRUE(anim.cross_fade("Idle", 0.5f));  // already playing: neither restarted nor faded again
  EXPECT_NEAR(anim.time(), 0.25f, 1e-3f);
  EXPECT_NEAR(anim.weight(), 0.5f, 1e-3f);
  // Completes the 0.5 second fade, so that Idle is at full weight before Open starts to replace
  // it.
  engine.run_frames(15);

  EXPECT_TRUE(anim.cross_fade("Open", 0.2f));
  EXPECT_EQ(anim.fading_clip(), "Idle");
  engine.time().set_time_scale(0);  // scaled time: a paused game holds the blend
  engine.run_frames(30);
  EXPECT_EQ(anim.weight(), 0.0f);
  engine.time().set_time_scale(1);
  engine.run_frames(12);
  // 12 frames are the full 0.2 seconds. The comparison is exact, so the fade has to end on 1
  // itself and not on a sum of small steps close to it.
  EXPECT_EQ(anim.weight(), 1.0f);
  EXPECT_EQ(anim.fading_clip(), "");
  anim.play("Idle");  // a plain play is at full weight at once
  EXPECT_EQ(anim.weight(), 1.0f);
}

}  // namespace
}  // namespace ih::test
