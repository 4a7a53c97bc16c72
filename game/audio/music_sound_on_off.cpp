/*
 * Reads the stored volume and mute switch and writes them to the audio sources of the own object.
 * Every lifecycle hook goes through apply, which gathers the sources afresh, so one added later is
 * picked up by the next update.
 */
#include "game/audio/music_sound_on_off.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace ih {

void music_sound_on_off::bind(MessageTable& t) {
  t.on("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

void music_sound_on_off::collect() {
  AudioSources.clear();
  for (AudioSource* source : game_object().get_components<AudioSource>()) {
    AudioSources.emplace_back(source);
  }
}

void music_sound_on_off::apply(bool mute_all) {
  collect();
  // A stored music volume of 0.9 reaches the source as 0.9 / 1.5 = 0.6.
  const float volume = isMusic ? Prefs::get(keys::music_value) / k_music_divisor
                               : Prefs::get(keys::sound_value);
  // The stored word "yes" means muted; any other text leaves the sources audible.
  const bool muted = Prefs::get(isMusic ? keys::Music : keys::Sound) == "yes";
  for (const Ref<AudioSource>& ref : AudioSources) {
    if (AudioSource* source = ref.get()) source->set_volume(volume);
  }
  for (const Ref<AudioSource>& ref : AudioSources) {
    if (AudioSource* source = ref.get()) {
      source->mute = muted;
      // The break sits inside the null check, so an empty ref does not count as the first source.
      if (!mute_all) break;
    }
  }
}

void music_sound_on_off::awake() { apply(true); }

void music_sound_on_off::on_enable() { apply(true); }

void music_sound_on_off::start() { apply(false); }

void music_sound_on_off::update() { apply(true); }

void music_sound_on_off::stop_ingame_play_vic() {
  if (!isMusic) return;
  if (AudioSource* first = get_component<AudioSource>()) first->play_one_shot(victory_sound, 1.0f);
}

}  // namespace ih
