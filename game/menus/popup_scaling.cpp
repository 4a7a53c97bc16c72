/*
 * Grows a popup towards its final scale frame by frame and reveals the follow-up objects once
 * progress reaches 1. Both start() and on_enable() reset a show through begin(); update() then
 * advances incrementStep, which drives the scale, the hit and the finish.
 */
#include "game/menus/popup_scaling.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/state/GameManager1.h"

namespace ih {

void popup_scaling::start() {
  first_time = false;
  begin(false);
}

// Until start() has run, first_time holds this back, so start() alone sets up the first show,
// without the hit sound.
void popup_scaling::on_enable() {
  if (!first_time) begin(true);
}

void popup_scaling::begin(bool play_hit) {
  once = false;
  for (const Ref<Object>& o : next_obj) {
    if (Object* shown = o.get()) shown->set_active(false);
  }
  if (!QuickSlideOnEnable) return;
  game_object().transform().set_local_scale(Vec3(initial_scale_factor));
  incrementStep = 0;
  if (is_sound_depended && !GameManager1::isSoundMute) {
    if (!sound_player) {
      if (AudioSource* source = get_component<AudioSource>()) sound_player = Ref<AudioSource>(*source);
    }
    sound_time = hit_sound ? static_cast<float>(hit_sound->length()) : 0.0f;
    if (play_hit && hit_sound) {
      if (AudioSource* source = sound_player.get()) source->play_one_shot(hit_sound, 1.0f);
    }
  }
}

bool popup_scaling::sound_timed() const {
  return is_sound_depended && !GameManager1::isSoundMute && sound_time > 0;
}

void popup_scaling::update() {
  if (incrementStep >= 1) {
    if (!once) {
      once = true;
      for (const Ref<Object>& o : next_obj) {
        if (Object* shown = o.get()) shown->set_active(true);
      }
    }
    return;
  }
  Transform& t = game_object().transform();
  // Moves on from the current scale, not the initial one: 0.6 towards 1 at 0.5 gives 0.8, and the
  // same step again gives 0.9.
  const auto towards_final = [&](float at) {
    const float s = t.local_scale().x;
    t.set_local_scale(Vec3(s + (final_scale_factor - s) * at));
  };
  // The fixed step lets the popup finish even at time scale 0, where it alone needs 34 frames to
  // reach 1.
  if (Time::time_scale() <= 0.1f) {
    incrementStep += k_paused_step;
    towards_final(incrementStep);
  }
  towards_final(curve.evaluate(incrementStep));
  if (!is_sound_depended) {
    incrementStep += speed * Time::delta_time();
    return;
  }
  // Muted, the popup has no sound to time it: speed does, and the hit is silent.
  incrementStep += sound_timed() ? Time::delta_time() / sound_time : speed * Time::delta_time();
  if (incrementStep >= k_hit_at) hit();
}

// The flag is cleared last because sound_timed() reads it; once cleared, update() no longer gets
// here.
void popup_scaling::hit() {
  if (sound_timed() && hit_sound) {
    if (AudioSource* source = sound_player.get()) source->play_one_shot(hit_sound, 1.0f);
  }
  if (sound_end_effect) {
    const Vec3 at = game_object().transform().position();
    sound_end_effect.instantiate({at.x, at.y, instantiate_z_pos});
  }
  // Later shows are timed by speed and silent.
  is_sound_depended = false;
}

}  // namespace ih
