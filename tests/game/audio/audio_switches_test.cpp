/*
 * Attaches the volume, mute and music components to objects with audio sources or a slider,
 * changes the settings they read and looks at what the sources then do. The settings live in two
 * places: music_sound_on_off follows the stored preferences, AudioPause follows the static flags
 * and volumes of GameManager1, and the slider components write a volume to both. Most checks step
 * a frame between the change and the expectation, while the music players are driven by messages
 * sent by name and are expected to react at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/audio/AudioPause.h"
#include "game/audio/FooterSound.h"
#include "game/audio/ingame_music.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/music_value.h"
#include "game/audio/sound_value.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"

namespace ih::test {
namespace {

class AudioSwitchTest : public ::testing::Test {
 protected:
  AudioSwitchTest() : engine(EngineOptions::quiet()) {}

  /// An object with `count` sources that play nothing by themselves.
  Object& speaker(int count) {
    Object& o = engine.create_object("Speaker");
    // Autoplay is off, so a source that is playing or has counted a one-shot got that from the
    // component under test.
    for (int i = 0; i < count; ++i) o.add_component<AudioSource>().play_on_awake = false;
    return o;
  }
  static std::vector<AudioSource*> sources(Object& o) { return o.get_components<AudioSource>(); }

  Engine engine;
};

// ---- music_sound_on_off ----------------------------------------------------------------------

TEST_F(AudioSwitchTest, FollowerSetsEverySourceFromTheStoredSwitchAndVolumeEachFrame) {
  struct Case {
    bool music;
    // A stored "yes" means that this kind of sound is switched off. The expected volume follows
    // the component's own slider value and ignores the other one.
    const char* music_key;
    const char* sound_key;
    float music_value;
    float sound_value;
    float volume;
    bool muted;
  };
  const Case cases[] = {
      {true, "no", "yes", 0.9f, 0.2f, 0.6f, false},   // music at two thirds of its slider
      {true, "yes", "no", 0.3f, 0.2f, 0.2f, true},
      {false, "yes", "no", 0.3f, 0.8f, 0.8f, false},
      {false, "no", "yes", 0.3f, 0.5f, 0.5f, true},   // a switched-off sound is muted at 0.5
      {false, "no", "Yes", 0.3f, 0.5f, 0.5f, false},  // only the exact word mutes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " Music " << c.music_key
                                    << " Sound " << c.sound_key);
    Object& o = speaker(3);
    o.add_component<music_sound_on_off>().isMusic = c.music;
    // Lets the component start with the old settings, so the changes below have to be picked up by
    // a follower that is already running.
    engine.step_frame();
    Prefs::set(keys::Music, c.music_key);
    Prefs::set(keys::Sound, c.sound_key);
    Prefs::set(keys::music_value, c.music_value);
    Prefs::set(keys::sound_value, c.sound_value);
    engine.step_frame();  // a change is applied within one frame
    for (AudioSource* s : sources(o)) {
      // Music is scaled by two thirds and sound is not: a stored 0.9 gives 0.6 for music, while
      // 0.8 stays 0.8 for sound. The product is not exact in floating point, hence the tolerance.
      EXPECT_NEAR(s->volume(), c.volume, 1e-6f);
      EXPECT_EQ(s->mute, c.muted);
    }
    engine.destroy(o);
  }
}

TEST_F(AudioSwitchTest, FollowerVictorySoundPlaysOnlyOnAMusicObject) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music);
    Object& o = speaker(2);
    auto& follower = o.add_component<music_sound_on_off>();
    follower.isMusic = music;
    follower.victory_sound = AudioClip::create("victory", 1.0);
    follower.game_object().send_message("stop_ingame_play_vic");
    EXPECT_EQ(sources(o)[0]->one_shots_played(), music ? 1 : 0);
    EXPECT_EQ(sources(o)[1]->one_shots_played(), 0);
    engine.destroy(o);
  }
}

// ---- AudioPause ------------------------------------------------------------------------------

TEST_F(AudioSwitchTest, PauseMutesOnlyWhenTheSwitchIsOffAndTheVolumeIsZero) {
  struct Case {
    bool music;
    bool flag;
    float volume;
    bool muted;
  };
  // Muting needs both conditions, the flag set and the volume at 0; either one alone leaves the
  // source audible.
  const Case cases[] = {
      {false, true, 0.5f, false}, {false, true, 0.0f, true},  {false, false, 0.0f, false},
      {true, true, 0.5f, false},  {true, true, 0.0f, true},   {true, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " off " << c.flag << " volume "
                                    << c.volume);
    Object& o = speaker(1);
    o.add_component<AudioPause>().isMusic = c.music;
    engine.step_frame();
    // The other kind's flag and volume are set the opposite way: they must not matter.
    GameManager1::isMusicMute = c.music ? c.flag : !c.flag;
    // For music with the flag on and volume 0, the sound side gets the flag off and volume 0.5. A
    // component reading the wrong side would leave the source unmuted and fail the row.
    GameManager1::isSoundMute = c.music ? !c.flag : c.flag;
    GameManager1::music_volume = c.music ? c.volume : 0.5f - c.volume;
    GameManager1::sound_volume = c.music ? 0.5f - c.volume : c.volume;
    engine.step_frame();
    EXPECT_EQ(sources(o)[0]->mute, c.muted);
    engine.destroy(o);
  }
}

TEST_F(AudioSwitchTest, PauseLeavesTheSavedSoundSwitchUnlessTheAudioKeyIsStored) {
  // Nothing writes "Audio": the sound switch saved as off stays off in every scene.
  Prefs::set(keys::Sound, "yes");
  GameManager1::isSoundMute = true;
  Object& o = speaker(1);
  o.add_component<AudioPause>();
  engine.step_frame();
  EXPECT_TRUE(GameManager1::isSoundMute);

  // Were "Audio" ever stored, it would decide the sound flag.
  for (const char* audio : {"no", "yes"}) {
    // The flag is true at this point, so "no" has to clear it and "yes" has to set it again, which
    // tests both directions. No frame is stepped: the result must be in place as soon as the
    // component is added.
    Prefs::set(keys::Audio, audio);
    Object& other = speaker(1);
    other.add_component<AudioPause>();
    EXPECT_EQ(GameManager1::isSoundMute, std::string(audio) == "yes") << audio;
    EXPECT_EQ(sources(other)[0]->mute, std::string(audio) == "yes") << audio;
  }
}

// ---- Volume sliders --------------------------------------------------------------------------

template <class T>
void check_volume_slider(Engine& engine, const keys::FloatKey& key, float& volume) {
  Object& o = engine.create_object("VolumeSlider");
  Slider& slider = o.add_component<Slider>();
  auto& control = o.add_component<T>();
  control.sen_slider = Ref<Slider>(slider);
  // The slider reaches the component through this message, by method name, so on_slider_change
  // must keep its spelling for a moved slider to be stored.
  slider.on_value_changed.add_message_listener(o, "on_slider_change");
  engine.step_frame();
  // First run: the missing key is written as 0.5 and shown.
  EXPECT_TRUE(Prefs::has(key));
  EXPECT_FLOAT_EQ(Prefs::get(key), 0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_FLOAT_EQ(volume, 0.5f);

  slider.set_value(0.8f);
  EXPECT_FLOAT_EQ(Prefs::get(key), 0.8f);
  EXPECT_FLOAT_EQ(volume, 0.8f);

  // A stored value is shown again when the panel is next enabled.
  Prefs::set(key, 0.25f);
  o.set_active(false);
  o.set_active(true);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_FLOAT_EQ(volume, 0.25f);

  // A slider with a wider range is clamped to 0..1 when stored.
  slider.set_max_value(2.0f);
  // The upper limit of 2 gives the slider room for 1.7. The stored value is cut to 1.0 and the
  // slider is moved back to it, so the two cannot disagree.
  slider.set_value(1.7f);
  EXPECT_FLOAT_EQ(Prefs::get(key), 1.0f);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(AudioSwitchTest, MusicSliderStoresAndMirrorsTheMusicVolume) {
  check_volume_slider<music_value>(engine, keys::music_value, GameManager1::music_volume);
  EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.0f);
}

TEST_F(AudioSwitchTest, SoundSliderStoresAndMirrorsTheSoundVolume) {
  check_volume_slider<sound_value>(engine, keys::sound_value, GameManager1::sound_volume);
  EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.0f);
}

// ---- Music players ---------------------------------------------------------------------------

TEST_F(AudioSwitchTest, MissionMusicStartsQuietAndSwitchesTracks) {
  Object& o = speaker(1);
  AudioSource& source = *sources(o)[0];
  source.clip = AudioClip::create("first_loop", 8.0);
  source.set_loop(true);
  auto& music = o.add_component<ingame_music>();
  music.clip1 = AudioClip::create("track_one", 8.0);
  music.clip2 = AudioClip::create("track_two", 8.0);
  engine.step_frame();
  ASSERT_TRUE(source.is_playing());
  EXPECT_EQ(source.clip->name(), "first_loop");
  EXPECT_FLOAT_EQ(source.volume(), 0.3f);

  struct Case {
    int track;
    const char* clip;
  };
  // Of the numbers tried, 1 selects clip1 and the rest, 0 and 7 included, end in clip2. The last
  // row asks for the clip that is already playing and must still restart it.
  for (const Case c : {Case{1, "track_one"}, Case{2, "track_two"}, Case{1, "track_one"},
                       Case{0, "track_two"}, Case{7, "track_two"}}) {
    SCOPED_TRACE(c.track);
    engine.run_frames(30);
    o.send_message("change_music", c.track);
    EXPECT_EQ(source.clip->name(), c.clip);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.0f, 1e-6f);  // from the start, not where the last one was
  }
}

TEST_F(AudioSwitchTest, FooterSoundPlaysItsSourceFromTheStart) {
  Object& o = speaker(1);
  AudioSource& source = *sources(o)[0];
  source.clip = AudioClip::create("footer", 1.0);
  o.add_component<FooterSound>();
  EXPECT_FALSE(source.is_playing());
  // The first message starts the source, and the second, sent 30 frames into the clip, has to
  // rewind it instead of being ignored.
  o.send_message("PLaySound");
  EXPECT_TRUE(source.is_playing());
  engine.run_frames(30);
  o.send_message("PLaySound");
  EXPECT_NEAR(source.time(), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace ih::test
