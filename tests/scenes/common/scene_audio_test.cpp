/*
 * Builds the scene audio with the shipped sound files and checks what is heard: interface clicks
 * on the camera, spoken cues on a tagged voice object, and music that depends on the scene kind.
 * The fixture prepares the engine and the saved volumes, and build() then makes the camera and
 * hangs the audio on it. Saved switches that should count from the start are set before build().
 * Results are read from the audio sources, by their counters, clip names, volumes and mute flags.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/audio/ingame_music.h"
#include "game/audio/interactive_sound_player.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/play_fx.h"
#include "game/audio/sound_bank.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "scenes/common/scene_audio.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

class SceneAudioTest : public ::testing::Test {
 protected:
  SceneAudioTest() : engine(EngineOptions::quiet()) {
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(set_up_game(engine));
    // What the first start writes.
    Prefs::set(keys::sound_value, 0.5f);
    Prefs::set(keys::music_value, 0.9f);
  }
  SceneAudio build(SceneMusic which) {
    // The batch lives until add_scene_audio has returned, so the camera and the audio objects are
    // created within the same batch.
    CreationBatch batch(engine);
    camera = &engine.create_object("Main Camera");
    camera->set_tag(k_main_camera_tag);
    camera->add_component<Camera>();
    return add_scene_audio(engine, *camera, which);
  }

  const fs::path shipped = fs::path(IRONHOLLOW_SOURCE_DIR) / "data" / "audio";
  Engine engine;
  Object* camera = nullptr;
};

TEST_F(SceneAudioTest, MissionGetsEverySoundFromTheShippedFilesAndItsMusic) {
  const SceneAudio made = build(SceneMusic::Mission);
  engine.step_frame();
  // The message after the check is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(SoundBank::of(engine).missing().empty())
      << "first missing: " << SoundBank::of(engine).missing().front();

  ASSERT_TRUE(made.interface_sounds);
  EXPECT_EQ(&made.interface_sounds->game_object(), camera);
  AudioSource* camera_source = camera->get_component<AudioSource>();
  ASSERT_TRUE(camera_source);
  Camera::main()->game_object().send_message("Click");
  EXPECT_EQ(camera_source->one_shots_played(), 1);

  Object* voice = engine.find_with_tag("interactive_sound");
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->get_component<interactive_sound_player>(), made.voice);
  voice->send_message("play_mission_accomplished");
  EXPECT_EQ(voice->get_component<AudioSource>()->one_shots_played(), 1);

  ASSERT_TRUE(made.music && made.mission_music && made.music_follower);
  AudioSource* music = made.music->get_component<AudioSource>();
  ASSERT_TRUE(music->is_playing());
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->clip->name(), "music_mission");
  EXPECT_EQ(music->play_count(), 1);  // started once, not on awake and again at start
  // The saved music value is 0.9, yet the source is expected at 0.6: the saved value does not
  // reach the source unchanged.
  EXPECT_NEAR(music->volume(), 0.6f, 1e-6f);
}

TEST_F(SceneAudioTest, SpokenCuesWaitTheRealLengthOfTheShippedClip) {
  const SceneAudio made = build(SceneMusic::None);
  engine.step_frame();
  const double length = *SoundBank::ogg_seconds(shipped / "open_fire.ogg");
  // Keeps length - 0.1 well above zero, so the first look below falls inside the clip.
  ASSERT_GT(length, 0.3);
  made.voice->play_open_fire();
  engine.step_frame();
  // Asked for while the first cue is still playing, so it has to wait its turn instead of sounding
  // over it.
  made.voice->play_shoot_for_head();
  AudioSource* source = made.voice->game_object().get_component<AudioSource>();
  // With a 2 s clip the first look comes at about 1.9 s, when only one cue has started, and the
  // second at about 2.05 s, when the waiting one has followed.
  engine.advance(length - 0.1);
  EXPECT_EQ(source->one_shots_played(), 1);
  engine.advance(0.15);
  EXPECT_EQ(source->one_shots_played(), 2);
}

TEST_F(SceneAudioTest, MenuPlaysItsLoopAndSilentScenesHaveNoMusicObject) {
  const SceneAudio menu = build(SceneMusic::Menu);
  engine.step_frame();
  ASSERT_TRUE(menu.music);
  EXPECT_FALSE(menu.mission_music);
  AudioSource* music = menu.music->get_component<AudioSource>();
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(music->clip->name(), "music_menu");

  // The music switch is heard within a frame.
  Prefs::set(keys::Music, "yes");
  // The stored "yes" stands for music switched off, hence the muted source.
  engine.step_frame();
  EXPECT_TRUE(music->mute);

  // A second engine is needed because the first already holds a music object, which would spoil
  // the check that none is made.
  Engine other(EngineOptions::quiet());
  ASSERT_TRUE(set_up_game(other));
  Object& cam = other.create_object("Main Camera");
  const SceneAudio silent = add_scene_audio(other, cam, SceneMusic::None);
  EXPECT_FALSE(silent.music);
  EXPECT_FALSE(other.find_path("/Music"));
  EXPECT_TRUE(silent.voice);
}

TEST_F(SceneAudioTest, SoundSwitchOffSilencesVoicesButNotInterfaceSoundsWhileTheVolumeIsUp) {
  Prefs::set(keys::Sound, "yes");
  // These are static fields, set next to the preference so that both agree before the audio is
  // built.
  GameManager1::isSoundMute = true;
  GameManager1::sound_volume = 0.5f;
  const SceneAudio made = build(SceneMusic::None);
  engine.step_frame();
  AudioSource* voice_source = made.voice->game_object().get_component<AudioSource>();
  EXPECT_TRUE(voice_source->mute);
  camera->send_message("Click");
  AudioSource* camera_source = camera->get_component<AudioSource>();
  // Stops the test here if no voice is sounding, since the next line reads the first element.
  ASSERT_EQ(camera_source->voices().size(), 1u);
  EXPECT_GT(camera_source->voices()[0].volume, 0.0f);
}

}  // namespace
}  // namespace ih::test
