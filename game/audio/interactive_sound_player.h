#pragma once
// interactive_sound_player: the mission's voice and battle cues, played as one-shots through
// the audio source of its object (tagged "interactive_sound"). Spoken cues share a queue of
// one: a cue that arrives while the last one is still talking waits that clip's full length.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class AudioSource;

class interactive_sound_player : public Component {
  IH_COMPONENT(interactive_sound_player)

 public:
  // Received from the mission manager when the mission ends.
  static constexpr const char* k_play_mission_accomplished = "play_mission_accomplished";
  static constexpr const char* k_play_generic_mission_fail = "play_generic_mission_fail";
  static constexpr const char* k_tag = "interactive_sound";

  Ref<AudioSource> audio_player;  ///< taken from the own object when the component starts

  std::vector<AudioClipRef> mans_left;  ///< indexed by the number of enemies left
  std::vector<AudioClipRef> dont_waste_bullet;
  std::vector<AudioClipRef> golden_bullet;
  AudioClipRef head_shot;
  std::vector<AudioClipRef> kill_them_all;
  AudioClipRef looser;
  std::vector<AudioClipRef> mission_accom;
  AudioClipRef open_fire;
  AudioClipRef random_military_sound;
  AudioClipRef request_air_support;
  AudioClipRef shoot_for_head;
  AudioClipRef try_again;
  AudioClipRef try_some_time;
  AudioClipRef under_heavy_fire;
  AudioClipRef you_are_notgood;
  AudioClipRef you_not_forjob;
  std::vector<AudioClipRef> you_are_spotted;
  std::vector<AudioClipRef> generic_mission_fail;
  AudioClipRef spotted_sound;
  std::vector<AudioClipRef> wave_sounds;
  AudioClipRef fire_sound;
  AudioClipRef barrel_blast;
  AudioClipRef fail_music;
  AudioClipRef success_music;
  std::vector<AudioClipRef> enemy_die_sound;
  AudioClipRef heli_destroy_sound;

  /// Cues; each is also a named message of the same name.
  void play_enemy_die_sound();
  void play_mans_left(int no);
  void play_fail();
  void play_success();
  void play_looser();
  void play_mission_accomplished();
  void play_open_fire();
  void play_random_military_sound();
  void play_request_air_support();
  void play_under_heavyfire();
  void play_spotted_sound();
  void play_generic_mission_fail();
  void play_wave_sound();
  void play_youare_notforjob();
  void play_you_spotted();
  void play_youare_notgood();
  void play_dont_waste_bulet();
  void play_golden_shot();
  void play_head_shot();
  void play_kill_em_all();
  void play_kill_them_all();
  void play_shoot_for_head();
  void play_try_again();
  void try_some_othertime();
  void barrel_shot_sound();
  void play_fire_sound();
  void heli_destroy_sound_func();

  /// A spoken cue is waiting for the last one to finish.
  bool cue_waiting() const { return is_queued; }
  /// The spoken cue started last (empty before the first).
  const AudioClipRef& last_spoken() const { return current_clip; }

 protected:
  void awake() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
  /// Plays a spoken cue through the queue of one.
  void play_spoken(const AudioClipRef& clip);
  Routine play_queued_after(double seconds);
  /// One-shot through the source; an empty clip or a missing source plays nothing.
  void shot(const AudioClipRef& clip, float volume_scale);
  /// One clip drawn from a pool (nothing from an empty one).
  void shot_random(const std::vector<AudioClipRef>& pool, float volume_scale);
  AudioClipRef draw(const std::vector<AudioClipRef>& pool) const;
  bool source_playing() const;

  float generic_vol = 1.0f;
  bool is_queued = false;
  AudioClipRef queued_clip;
  AudioClipRef current_clip;
};

}  // namespace ih
