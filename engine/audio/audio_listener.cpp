/*
 * Forwards volume and pause to the current engine's AudioSystem, so the setting belongs to that
 * engine and not to a listener.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace ih {

float AudioListener::volume() { return AudioSystem::current().volume(); }
void AudioListener::set_volume(float volume) { AudioSystem::current().set_volume(volume); }
bool AudioListener::pause() { return AudioSystem::current().paused(); }
void AudioListener::set_pause(bool paused) { AudioSystem::current().set_paused(paused); }

}  // namespace ih
