#pragma once
// AudioSource: plays clips from an object. It keeps exact clip timing from the engine's
// real-time clock whether or not a device is there: a clip stops when its length has
// played (at the source's pitch), a looping one wraps, one-shots overlap the main clip and
// each other. A backend reads voices() (or AudioSystem::voices()) each frame and mixes them.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/component.h"

namespace ih {

class AudioSource : public Component {
  IH_COMPONENT(AudioSource)

 public:
  /// Clip that play() starts.
  AudioClipRef clip;
  /// Silences the source; time still runs.
  bool mute = false;
  /// Start the clip each time the source becomes enabled and active.
  bool play_on_awake = true;
  /// 0 = 2D, 1 = fully positioned in the world.
  float spatial_blend = 0.0f;

  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void set_volume(float volume);
  float pitch() const { return pitch_; }
  /// Playback speed, clamped to 0..3; clip time keeps running from where it is.
  void set_pitch(float pitch);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool ignore_listener_pause() const { return ignore_listener_pause_; }
  void set_ignore_listener_pause(bool ignore);

  /// Starts `clip` from the beginning (a paused source resumes from the start).
  void play();
  /// Stops the clip and every one-shot.
  void stop();
  /// Holds the clip and the one-shots where they are.
  void pause();
  void unpause();
  /// Plays a clip over whatever else the source plays, at volume * volume_scale.
  void play_one_shot(const AudioClipRef& clip, float volume_scale = 1.0f);
  /// Plays a clip at a world position on a temporary object removed when it ends.
  static void play_clip_at_point(const AudioClipRef& clip, Vec3 position, float volume = 1.0f);

  /// The clip or a one-shot is sounding (a paused source is not playing).
  bool is_playing() const;
  bool is_paused() const { return paused_; }
  /// Seconds into the main clip (0 when it is not playing).
  float time() const;
  double time_precise() const;
  /// Jumps the main clip to `seconds` (clamped to its length).
  void set_time(double seconds);
  /// One-shots still sounding.
  int one_shot_count() const;
  /// Times play() and play_one_shot() started a sound.
  int play_count() const { return play_count_; }
  int one_shots_played() const { return one_shots_played_; }

  /// What the source is making now: the main clip (if playing) then its one-shots.
  std::vector<AudioVoice> voices() const;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  struct Playhead {
    uint64_t id = 0;
    AudioClipRef clip;
    float volume_scale = 1.0f;
    double base_position = 0;
    double base_clock = 0;
  };

  /// The clock clip positions advance with: listener or real time, less this source's pauses.
  double source_clock() const;
  double raw_clock() const;
  double position_of(const Playhead& p) const;
  bool finished(const Playhead& p, bool looping) const;
  /// Drops finished playheads.
  void prune();
  /// Keeps every position where it is across a change of clock or pitch.
  template <class Change>
  void rebase(Change&& change);
  AudioVoice voice_of(const Playhead& p, bool one_shot) const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool ignore_listener_pause_ = false;
  bool main_active_ = false;
  Playhead main_;
  std::vector<Playhead> one_shots_;
  bool paused_ = false;
  double pause_began_ = 0;
  double paused_total_ = 0;
  int play_count_ = 0;
  int one_shots_played_ = 0;
};

}  // namespace ih
