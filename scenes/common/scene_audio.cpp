/*
 * Equips a scene with its sound players and fills them from the engine's SoundBank.
 * add_scene_audio is the way in: it puts the interface sounds on the camera, creates the voice cue
 * object, and then adds a looping music object unless the scene wants none. The two fill functions
 * only map bank names to player fields, a single clip or a whole pool at a time. The SceneAudio it
 * returns holds plain pointers to what was just made, so a scene builder can bind to it but owns
 * nothing through it.
 */
#include "scenes/common/scene_audio.h"

#include "engine/audio/audio_source.h"
#include "game/audio/AudioPause.h"
#include "game/audio/ingame_music.h"
#include "game/audio/interactive_sound_player.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/play_fx.h"
#include "game/audio/sound_bank.h"

namespace ih {

namespace {

/// A source for one-shots only.
AudioSource& cue_source(Object& object) {
  // Nothing should sound when the object wakes: this source gets no clip here and waits for a
  // player to use it.
  AudioSource& source = object.add_component<AudioSource>();
  source.play_on_awake = false;
  return source;
}

// Field and bank names differ in places: mission_accomplish takes the single clip
// "mission_accom_1", while the voice player takes the whole "mission_accom" pool.
void fill_interface_sounds(play_fx& fx, SoundBank& bank) {
  fx.click = bank.clip("click");
  fx.back_btn = bank.clip("back_btn");
  fx.buy_btn = bank.clip("buy_btn");
  fx.upgrade_btn = bank.clip("upgrade_btn");
  fx.weapon_equip_btn = bank.clip("weapon_equip_btn");
  fx.medic_sound = bank.clip("medic_sound");
  fx.request_air_strike = bank.clip("request_air_strike");
  fx.open_fire = bank.clip("open_fire");
  fx.mission_accomplish = bank.clip("mission_accom_1");
  fx.under_heavy_fire = bank.clip("under_heavy_fire");
  fx.player_killed = bank.pool("player_killed");
  fx.play_sound = bank.clip("play_btn");
  fx.Lock = bank.clip("lock");
}

void fill_voice(interactive_sound_player& voice, SoundBank& bank) {
  // Index n of the pool speaks "n enemies left"; nothing is said for none.
  voice.mans_left = bank.pool("mans_left");
  // Pools count from 0, so the empty entry shifts each clip up by one. With three clips the list
  // becomes four long, and the clip for one enemy moves from index 0 to index 1.
  voice.mans_left.insert(voice.mans_left.begin(), nullptr);
  voice.dont_waste_bullet = bank.pool("dont_waste_bullet");
  voice.golden_bullet = bank.pool("golden_bullet");
  voice.head_shot = bank.clip("head_shot");
  voice.kill_them_all = bank.pool("kill_them_all");
  voice.looser = bank.clip("looser");
  voice.mission_accom = bank.pool("mission_accom");
  voice.open_fire = bank.clip("open_fire");
  voice.random_military_sound = bank.clip("random_military_sound");
  voice.request_air_support = bank.clip("request_air_support");
  voice.shoot_for_head = bank.clip("shoot_for_head");
  voice.try_again = bank.clip("try_again");
  voice.try_some_time = bank.clip("try_some_time");
  voice.under_heavy_fire = bank.clip("under_heavy_fire");
  voice.you_are_notgood = bank.clip("you_are_notgood");
  voice.you_not_forjob = bank.clip("you_not_forjob");
  voice.you_are_spotted = bank.pool("you_are_spotted");
  voice.generic_mission_fail = bank.pool("generic_mission_fail");
  voice.spotted_sound = bank.clip("spotted_sound");
  voice.wave_sounds = bank.pool("wave_sounds");
  voice.fire_sound = bank.clip("shot_rifle");
  voice.barrel_blast = bank.clip("explosion_small");
  voice.fail_music = bank.clip("fail_music");
  voice.success_music = bank.clip("success_music");
  voice.enemy_die_sound = bank.pool("enemy_die");
  voice.heli_destroy_sound = bank.clip("explosion_large");
}

}  // namespace

SceneAudio add_scene_audio(Engine& engine, Object& main_camera, SceneMusic which) {
  SoundBank& bank = SoundBank::of(engine);
  SceneAudio made;

  // Interface sounds follow the sound switch only while the sound volume is at 0.
  cue_source(main_camera);
  made.interface_sounds = &main_camera.add_component<play_fx>();
  fill_interface_sounds(*made.interface_sounds, bank);
  main_camera.add_component<AudioPause>().isMusic = false;

  // Voice cues are silenced by the sound switch and follow the sound volume.
  Object& voice_object = engine.create_object("interactive_sound");
  // The tag comes from the player class's own constant, so the object and the code that uses that
  // constant cannot drift apart.
  voice_object.set_tag(interactive_sound_player::k_tag);
  cue_source(voice_object);
  made.voice = &voice_object.add_component<interactive_sound_player>();
  fill_voice(*made.voice, bank);
  voice_object.add_component<music_sound_on_off>().isMusic = false;

  // The three music pointers stay null on this path, so callers must check them before use.
  if (which == SceneMusic::None) return made;

  Object& music = engine.create_object("Music");
  made.music = &music;
  AudioSource& source = music.add_component<AudioSource>();
  source.set_loop(true);
  if (which == SceneMusic::Menu) {
    source.clip = bank.clip("music_menu");
    source.play_on_awake = true;
  } else {
    source.clip = bank.clip("music_mission");
    // ingame_music starts the loop itself.
    source.play_on_awake = false;
    // Only a mission gets this player, so mission_music stays null for the menu. Its first clip is
    // the same one the source already holds.
    made.mission_music = &music.add_component<ingame_music>();
    made.mission_music->clip1 = bank.clip("music_mission");
    made.mission_music->clip2 = bank.clip("music_mission_2");
  }
  // Menu and mission music both get a follower; isMusic is true here and false on the voice
  // object.
  made.music_follower = &music.add_component<music_sound_on_off>();
  made.music_follower->isMusic = true;
  made.music_follower->victory_sound = bank.clip("success_music");
  return made;
}

}  // namespace ih
