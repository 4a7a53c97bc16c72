/*
 * Sends sound messages by name to an object that holds both the sound component and an
 * AudioSource, then checks what the source recorded. The fixture puts camera, source and component
 * on one tagged object; the tests fill in clips, trigger them, and read back the one-shot count
 * and the voices. Clips are created from a name and a length alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/audio/play_fx.h"
#include "game/state/GameManager1.h"

namespace ih::test {
namespace {

class InterfaceSoundTest : public ::testing::Test {
 protected:
  InterfaceSoundTest() : engine(EngineOptions::quiet()) {
    Object& camera = engine.create_object("Main Camera");
    camera.set_tag(k_main_camera_tag);
    camera.add_component<Camera>();
    source = &camera.add_component<AudioSource>();
    source->play_on_awake = false;
    fx = &camera.add_component<play_fx>();
  }
  // Counts by difference, so earlier sounds don't disturb the result; 0 means the message played
  // nothing. It reads through source, so it can't be used once that component has been destroyed.
  int heard(const char* message) {
    const int before = source->one_shots_played();
    fx->game_object().send_message(message);
    return source->one_shots_played() - before;
  }

  Engine engine;
  AudioSource* source = nullptr;
  play_fx* fx = nullptr;
};

TEST_F(InterfaceSoundTest, EveryMessagePlaysItsClipAtItsVolumeScale) {
  auto c = [](const char* name) { return AudioClip::create(name, 0.1); };
  fx->click = c("click");
  fx->back_btn = c("back");
  fx->buy_btn = c("buy");
  fx->upgrade_btn = c("upgrade");
  fx->weapon_equip_btn = c("equip");
  fx->medic_sound = c("medic");
  fx->request_air_strike = c("air_strike");
  fx->open_fire = c("open_fire");
  fx->mission_accomplish = c("accomplished");
  fx->under_heavy_fire = c("heavy_fire");
  // With a single entry in the list, whichever entry is picked has to be "killed".
  fx->player_killed = {c("killed")};
  fx->play_sound = c("pressed");
  fx->Lock = c("lock");
  struct Case {
    const char* message;
    const char* clip;
    float scale;
  };
  const Case cases[] = {
      {"Click", "click", 1},
      {"LockButton", "lock", 1},
      {"play_back_sound", "back", 1},
      {"play_buy_sound", "buy", 1},
      {"play_upgrade_sound", "upgrade", 0.8f},
      {"play_equip_sound", "equip", 0.8f},
      {"play_medic_sound", "medic", 0.3f},
      {"play_btn_pressed", "pressed", 0.3f},
      {"play_request_air_strike", "air_strike", 1},
      {"play_open_fire_sound", "open_fire", 1},
      {"play_mission_accomplish_sound", "accomplished", 1},
      {"play_under_heavy_fire", "heavy_fire", 1},
      {"play_player_killed_sound", "killed", 1},
      {"play_click_sound", "click", 1},
  };
  for (const Case& cue : cases) {
    SCOPED_TRACE(cue.message);
    // Has to end the test on failure, because back() on an empty list of voices is undefined.
    ASSERT_EQ(heard(cue.message), 1);
    const AudioVoice last = source->voices().back();
    EXPECT_EQ(last.clip->name(), cue.clip);
    EXPECT_FLOAT_EQ(last.volume, cue.scale);
  }
}

TEST_F(InterfaceSoundTest, SoundSwitchSilencesInterfaceSoundsOnlyWhileTheVolumeIsZero) {
  fx->click = AudioClip::create("click", 0.1);
  struct Case {
    bool muted;
    float volume;
    bool heard;
  };
  // Silence takes both the switch and a volume at or below zero: muted at 0.5 still sounds, and so
  // does unmuted at 0.
  const Case cases[] = {
      {false, 0.5f, true}, {true, 0.5f, true}, {false, 0.0f, true}, {true, 0.0f, false},
      {true, -0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "muted " << c.muted << " volume " << c.volume);
    GameManager1::isSoundMute = c.muted;
    GameManager1::sound_volume = c.volume;
    EXPECT_EQ(heard("Click"), c.heard ? 1 : 0);
  }
}

TEST_F(InterfaceSoundTest, UsesTheSourceOnItsObjectAtTheTimeOfTheCall) {
  fx->click = AudioClip::create("click", 0.1);
  // source must not be used after this, so the rest of the test counts on the fresh component
  // instead of calling heard().
  engine.destroy(*source);
  engine.step_frame();
  fx->Click();  // no source: nothing to play through, and no crash
  AudioSource& fresh = fx->game_object().add_component<AudioSource>();
  fresh.play_on_awake = false;
  fx->Click();
  EXPECT_EQ(fresh.one_shots_played(), 1);
}

}  // namespace
}  // namespace ih::test
