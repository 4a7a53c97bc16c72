#include "game/audio/AudioPause.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"

namespace ih {

void AudioPause::reset_from_prefs() {
  // Nothing writes "Audio": without it the saved sound switch stands, rather than being
  // cleared by every scene that carries this component.
  if (Prefs::has(keys::Audio)) GameManager1::isSoundMute = Prefs::get(keys::Audio) == "yes";
  if (AudioSource* source = get_component<AudioSource>()) {
    source->mute = isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
  }
}

void AudioPause::awake() { reset_from_prefs(); }

void AudioPause::start() { reset_from_prefs(); }

void AudioPause::update() {
  AudioSource* source = get_component<AudioSource>();
  if (!source) return;
  source->mute = isMusic ? GameManager1::isMusicMute && GameManager1::music_volume <= 0.0f
                         : GameManager1::isSoundMute && GameManager1::sound_volume <= 0.0f;
}

}  // namespace ih
