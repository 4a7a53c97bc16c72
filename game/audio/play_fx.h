#pragma once
// play_fx: the interface sound player on the main camera of every scene. Screens send it
// named messages ("Click", "play_buy_sound"...) and it plays the matching clip as a one-shot
// through the camera's audio source. The sound switch alone does not silence it while the
// sound volume is above 0.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace ih {

class play_fx : public Component {
  IH_COMPONENT(play_fx)

 public:
  // The interface cues it plays, sent by the button handlers to the main camera.
  static constexpr const char* k_click = "Click";
  static constexpr const char* k_lock_button = "LockButton";
  static constexpr const char* k_play_back_sound = "play_back_sound";
  static constexpr const char* k_play_buy_sound = "play_buy_sound";
  static constexpr const char* k_play_click_sound = "play_click_sound";
  static constexpr const char* k_play_request_air_strike = "play_request_air_strike";

  AudioClipRef click;
  AudioClipRef back_btn;
  AudioClipRef buy_btn;
  AudioClipRef upgrade_btn;
  AudioClipRef weapon_equip_btn;
  AudioClipRef medic_sound;
  AudioClipRef request_air_strike;
  AudioClipRef open_fire;
  AudioClipRef mission_accomplish;
  AudioClipRef under_heavy_fire;
  std::vector<AudioClipRef> player_killed;
  AudioClipRef play_sound;
  AudioClipRef Lock;

  /// Whether interface sounds are heard now: sound volume above 0, or the switch on.
  static bool may_play();

  /// One operation per message of the same name.
  void Click();
  void LockButton();
  void play_back_sound();
  void play_buy_sound();
  void play_upgrade_sound();
  void play_equip_sound();
  void play_medic_sound();
  void play_btn_pressed();
  void play_request_air_strike();
  void play_open_fire_sound();
  void play_mission_accomplish_sound();
  void play_under_heavy_fire();
  void play_player_killed_sound();
  void play_click_sound();

 private:
  static void bind(MessageTable& t);
  /// Plays through the audio source of this object, looked up now.
  void play(const AudioClipRef& clip, float volume_scale);
};

}  // namespace ih
