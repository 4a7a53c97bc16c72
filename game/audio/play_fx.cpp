/*
 * Maps named messages to one-shot clips on the audio source of the own object. Each cue method
 * hands a clip and a fixed volume scale to play, which checks may_play and the clip, looks up the
 * source and passes them to play_cue, where a clip with subtitle words is also scaled by the voice
 * volume. An unset clip, or an object without a source, plays nothing.
 */
#include "game/audio/play_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "game/audio/voice_cues.h"
#include "game/state/GameManager1.h"

namespace ih {

void play_fx::bind(MessageTable& t) {
  t.on(k_click, &play_fx::Click);
  t.on(k_lock_button, &play_fx::LockButton);
  t.on(k_play_back_sound, &play_fx::play_back_sound);
  t.on(k_play_buy_sound, &play_fx::play_buy_sound);
  t.on("play_upgrade_sound", &play_fx::play_upgrade_sound);
  t.on("play_equip_sound", &play_fx::play_equip_sound);
  t.on("play_medic_sound", &play_fx::play_medic_sound);
  t.on("play_btn_pressed", &play_fx::play_btn_pressed);
  t.on(k_play_request_air_strike, &play_fx::play_request_air_strike);
  t.on("play_open_fire_sound", &play_fx::play_open_fire_sound);
  t.on("play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound);
  t.on("play_under_heavy_fire", &play_fx::play_under_heavy_fire);
  t.on("play_player_killed_sound", &play_fx::play_player_killed_sound);
  t.on(k_play_click_sound, &play_fx::play_click_sound);
}

// Silence needs both a volume of 0 and isSoundMute set: a volume of 0.4 passes with the mute on,
// and a volume of 0 passes with it off.
bool play_fx::may_play() {
  return GameManager1::sound_volume > 0.0f || !GameManager1::isSoundMute;
}

void play_fx::play(const AudioClipRef& clip, float volume_scale) {
  if (!may_play() || !clip) return;
  if (AudioSource* source = get_component<AudioSource>()) play_cue(game_object().engine(), *source, clip, volume_scale);
}

void play_fx::Click() { play(click, 1.0f); }
void play_fx::LockButton() { play(Lock, 1.0f); }
void play_fx::play_back_sound() { play(back_btn, 1.0f); }
void play_fx::play_buy_sound() { play(buy_btn, 1.0f); }
void play_fx::play_upgrade_sound() { play(upgrade_btn, 0.8f); }
void play_fx::play_equip_sound() { play(weapon_equip_btn, 0.8f); }
void play_fx::play_medic_sound() { play(medic_sound, 0.3f); }
void play_fx::play_btn_pressed() { play(play_sound, 0.3f); }
void play_fx::play_request_air_strike() { play(request_air_strike, 1.0f); }
void play_fx::play_open_fire_sound() { play(open_fire, 1.0f); }
void play_fx::play_mission_accomplish_sound() { play(mission_accomplish, 1.0f); }
void play_fx::play_under_heavy_fire() { play(under_heavy_fire, 1.0f); }
void play_fx::play_click_sound() { play(click, 1.0f); }

void play_fx::play_player_killed_sound() {
  // An empty pool has to be turned away before the draw, because the index below would have no
  // element to reach.
  if (!may_play() || player_killed.empty()) return;
  play(player_killed[static_cast<size_t>(Random::range(0, static_cast<int>(player_killed.size())))],
       1.0f);
}

}  // namespace ih
