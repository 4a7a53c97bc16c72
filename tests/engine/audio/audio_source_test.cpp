/*
 * Plays clips in a quiet engine and checks how an audio source keeps time: where a clip stands,
 * when it ends, and what loops, pitch and pauses do to it. The fixture's tests start a sound, move
 * time on in whole frames with seconds(), then read the source or the engine-wide AudioSystem.
 * Listener volume and pause are static calls that reach beyond one source, so a separate test
 * checks that a new engine starts with them reset.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace ih::test {
namespace {

// The engine's default clock runs fixed 1/60 s frames, so N frames are exactly N/60 s.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : engine(quiet()) {
    Object& o = engine.create_object("Speaker");
    source = &o.add_component<AudioSource>();
    // Leaves the start to each test's own play() call, so the times it expects count from a known
    // frame.
    source->play_on_awake = false;
  }
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  // Adds half a frame before the cast cuts off the fraction, because s * 60 can land just below a
  // whole number: 1.4 s must give 84 frames, not 83.
  void seconds(double s) { engine.run_frames(static_cast<int>(s * 60.0 + 0.5)); }

  Engine engine;
  // Borrowed from the Speaker object, which the engine holds; the fixture must not delete it.
  AudioSource* source = nullptr;
  AudioClipRef clip = AudioClip::create("shot", 1.5);
};

// 84 frames and then 6 make 90, exactly 1.5 s, so the clip has to end on the very frame that
// reaches its length. Its time then returns to 0, while the play count stays.
TEST_F(AudioTest, ClipStopsWhenItsLengthHasPlayed) {
  source->clip = clip;
  source->play();
  EXPECT_TRUE(source->is_playing());
  seconds(1.4);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 1.4f, 1e-4f);
  seconds(0.1);
  EXPECT_FALSE(source->is_playing());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(source->voices().empty());
  EXPECT_EQ(source->play_count(), 1);
}

TEST_F(AudioTest, LoopWrapsAndLeavingTheLoopFinishesThePass) {
  source->clip = AudioClip::create("engine hum", 1.0);
  source->set_loop(true);
  source->play();
  // Two full passes of the 1.0 s clip and half of a third, so the time reads 0.5 and not 2.5.
  seconds(2.5);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  // Clearing the loop does not cut the sound: the pass goes on from 0.5 to 0.9 and ends at 1.0.
  source->set_loop(false);
  seconds(0.4);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 0.9f, 1e-4f);
  seconds(0.1);
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
  source->clip = clip;
  source->play();
  const AudioClipRef blip = AudioClip::create("blip", 1.0);
  source->play_one_shot(blip, 0.5f);
  seconds(0.5);
  source->play_one_shot(blip);
  EXPECT_EQ(source->one_shot_count(), 2);
  ASSERT_EQ(source->voices().size(), 3u);  // the clip and both one-shots
  // The clip's voice comes first and the one-shots follow in the order they were started, so index
  // 1 is the blip begun at volume 0.5.
  EXPECT_FALSE(source->voices()[0].one_shot);
  EXPECT_NEAR(source->voices()[1].position, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(source->voices()[1].volume, 0.5f);
  seconds(0.75);  // 1.25 s: the first one-shot is over
  EXPECT_EQ(source->one_shot_count(), 1);
  seconds(0.35);  // 1.6 s: everything is over
  EXPECT_EQ(source->one_shot_count(), 0);
  EXPECT_FALSE(source->is_playing());
  // These totals count starts, so they stay at 2 after both one-shots have ended.
  EXPECT_EQ(source->one_shots_played(), 2);
  EXPECT_EQ(AudioSystem::of(engine).one_shots_started(), 2);

  // A one-shot alone counts as playing, and stop() ends it.
  source->play_one_shot(blip);
  EXPECT_TRUE(source->is_playing());
  source->stop();
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, VoicesCarryStableIdsAndTheFinalVolume) {
  source->clip = clip;
  source->set_volume(0.8f);
  source->play();
  AudioListener::set_volume(0.5f);
  const auto first = AudioSystem::of(engine).voices();
  ASSERT_EQ(first.size(), 1u);
  // The source's volume times the listener's: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(first[0].volume, 0.4f);
  seconds(0.5);
  EXPECT_EQ(AudioSystem::of(engine).voices()[0].id, first[0].id);
  source->play();  // a restart is a new voice
  EXPECT_NE(AudioSystem::of(engine).voices()[0].id, first[0].id);

  source->mute = true;
  // Time counts from the restart above, hence 1.0 here and the end of the 1.5 s clip after another
  // 0.5 s, muted or not.
  seconds(1.0);
  EXPECT_FLOAT_EQ(source->voices()[0].volume, 0.0f);
  EXPECT_NEAR(source->time(), 1.0f, 1e-4f);  // muting keeps time
  seconds(0.5);
  EXPECT_FALSE(source->is_playing());

  // Both volumes are clamped to the range 0 to 1 when set.
  source->set_volume(3.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  AudioListener::set_volume(-1.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, PauseHoldsTheClipAndItsOneShots) {
  source->clip = clip;
  source->play();
  source->play_one_shot(AudioClip::create("blip", 1.0));
  seconds(0.5);
  source->pause();
  EXPECT_FALSE(source->is_playing());
  EXPECT_TRUE(source->is_paused());
  seconds(2.0);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  EXPECT_TRUE(source->voices()[0].paused);
  source->unpause();
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->one_shot_count(), 1);
  // The one-shot was held at 0.5 s too, so it needs this half second to reach its 1.0 s, when the
  // clip stands at 1.0 of 1.5.
  seconds(0.5);
  EXPECT_EQ(source->one_shot_count(), 0);
  EXPECT_TRUE(source->is_playing());
  seconds(0.5);
  EXPECT_FALSE(source->is_playing());  // 1.5 s of clip after 3.5 s of real time
}

TEST_F(AudioTest, ListenerPauseStopsTimeExceptForSourcesThatIgnoreIt) {
  Object& ui = engine.create_object("Click");
  AudioSource& menu = ui.add_component<AudioSource>();
  menu.set_ignore_listener_pause(true);
  menu.clip = AudioClip::create("click", 1.0);
  source->clip = clip;
  source->play();
  menu.play();
  seconds(0.25);
  AudioListener::set_pause(true);
  EXPECT_TRUE(AudioListener::pause());
  // The click goes from 0.25 s past its 1.0 s length while the other source stays at 0.25.
  seconds(1.0);
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  EXPECT_TRUE(source->voices()[0].paused);
  EXPECT_FALSE(menu.is_playing());  // ran on and finished during the pause
  AudioListener::set_pause(false);
  // 0.25 + 1.2 = 1.45 s, three frames short of the end; the paused second adds nothing.
  seconds(1.2);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 1.45f, 1e-4f);
  seconds(0.05);
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, PitchChangesHowFastTheClipPlays) {
  source->clip = clip;
  source->play();
  seconds(0.5);
  source->set_pitch(2.0f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);  // no jump when the pitch changes
  // At double speed 0.45 s adds 0.9 to the 0.5 already played, giving 1.4; the next 0.05 s adds
  // the last 0.1.
  seconds(0.45);
  EXPECT_TRUE(source->is_playing());
  seconds(0.05);
  EXPECT_FALSE(source->is_playing());
  source->set_pitch(9.0f);
  EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
}

TEST_F(AudioTest, TimeCanBeSetWithinTheClip) {
  source->clip = clip;
  source->play();
  source->set_time(1.0);
  seconds(0.4);
  EXPECT_NEAR(source->time(), 1.4f, 1e-4f);
  // A time beyond the clip's length ends playback.
  source->set_time(99.0);
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, PlaysOnAwakeAndStopsWhenDisabled) {
  Object& o = engine.create_object("Ambience");
  // Inactive while the clip is assigned, since activation is what starts it; play_on_awake keeps
  // its default here.
  o.set_active(false);
  AudioSource& s = o.add_component<AudioSource>();
  s.clip = clip;
  EXPECT_FALSE(s.is_playing());
  o.set_active(true);
  EXPECT_TRUE(s.is_playing());
  s.set_enabled(false);
  EXPECT_FALSE(s.is_playing());

  s.play();  // a disabled source refuses, with a warning
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioTest, ClipAtPointRemovesItsObjectWhenDone) {
  const size_t before = engine.object_count();
  AudioSource::play_clip_at_point(AudioClip::create("boom", 0.5), {1, 2, 3}, 0.7f);
  EXPECT_EQ(engine.object_count(), before + 1);
  const auto voices = AudioSystem::of(engine).voices();
  // The fixture's own source has played nothing, so the single voice is the one made at the point.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.7f);
  EXPECT_EQ(voices[0].world_position, Vec3(1, 2, 3));
  // The clip lasts 30 frames and this runs 36, leaving a few for the object's removal.
  seconds(0.6);
  EXPECT_EQ(engine.object_count(), before);
}

TEST(AudioListenerState, EachEngineStartsUnpausedAtFullVolume) {
  for (int round = 0; round < 2; ++round) {
    Engine engine;  // likely at the same address each round
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    // Left changed on purpose: the second round fails if a new engine takes over these values.
    AudioListener::set_volume(0.2f);
    AudioListener::set_pause(true);
  }
}

TEST(AudioClipValue, LengthIsNeverNegativeOrNan) {
  EXPECT_DOUBLE_EQ(AudioClip::create("a", -2.0)->length(), 0.0);
  // NaN needs its own case, as every ordering comparison with it is false and a plain check for
  // less than zero would let it through.
  EXPECT_DOUBLE_EQ(AudioClip::create("b", std::nan(""))->length(), 0.0);
  const auto file = AudioClip::from_file("gun", "sounds/gun.wav", 0.3);
  EXPECT_EQ(file->path(), "sounds/gun.wav");
  EXPECT_DOUBLE_EQ(file->length(), 0.3);
}

}  // namespace
}  // namespace ih::test
