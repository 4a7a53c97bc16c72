#pragma once
// popup_scaling: scales a prompt or a notice in from initial_scale_factor to
// final_scale_factor by its curve on every show; next_obj appears when it is done. A popup
// timed by its hit sound grows over the sound's length and, at a tenth of the way, plays the
// hit and creates its effect once in its life; later shows are timed by speed and silent.
// With sound muted there is no sound to time it: it grows by speed, the hit is not heard,
// and the effect still appears once.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class AudioSource;

class popup_scaling : public Component {
  IH_COMPONENT(popup_scaling)

 public:
  /// Progress a paused game (time scale 0.1 or less) still adds every frame.
  static constexpr float k_paused_step = 0.03f;
  /// Share of a sound-timed scale-in at which the hit lands.
  static constexpr float k_hit_at = 0.1f;

  AnimationCurve curve = AnimationCurve::overshoot();
  float speed = 1;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  bool first_time = true;
  std::vector<Ref<Object>> next_obj;
  bool once = false;
  float initial_scale_factor = 0.6f;
  float final_scale_factor = 1;
  bool is_sound_depended = false;
  AudioClipRef hit_sound;
  Ref<AudioSource> sound_player;
  float sound_time = 0;
  Prefab sound_end_effect;
  float instantiate_z_pos = -22;

 protected:
  void start() override;
  void on_enable() override;
  void update() override;

 private:
  void begin(bool play_hit);
  /// Whether the growth is timed by the hit sound this show.
  bool sound_timed() const;
  /// The hit: its sound (when it times the popup), the effect, and the end of sound timing.
  void hit();
};

}  // namespace ih
