/*
 * Starts the object's audio source and swaps its clip on request; without a source both do
 * nothing.
 */
#include "game/audio/ingame_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace ih {

void ingame_music::bind(MessageTable& t) {
  t.on("change_music", &ingame_music::change_music);
}

void ingame_music::start() {
  if (AudioSource* source = get_component<AudioSource>()) {
    source->play();
    source->set_volume(k_start_volume);
  }
}

void ingame_music::change_music(int i) {
  AudioSource* source = get_component<AudioSource>();
  if (!source) return;
  source->stop();
  // The volume isn't touched here, so the level set in start carries over.
  source->clip = i == 1 ? clip1 : clip2;
  source->play();
}

}  // namespace ih
