/*
 * Plays the object's audio source on the message "PLaySound", spelled exactly so; without a source
 * nothing happens.
 */
#include "game/audio/FooterSound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace ih {

void FooterSound::bind(MessageTable& t) {
  t.on("PLaySound", &FooterSound::PLaySound);
}

void FooterSound::PLaySound() {
  if (AudioSource* source = get_component<AudioSource>()) source->play();
}

}  // namespace ih
