#pragma once
// The sound players every scene gets: the interface sound player on the main camera, the
// voice cue object ("interactive_sound") and, if the scene has one, its music loop, all with
// their clips from the engine's sound bank.
#include "engine/engine.h"

namespace ih {

class play_fx;
class interactive_sound_player;
class music_sound_on_off;
class ingame_music;

/// Which music loop a scene plays.
enum class SceneMusic { None, Menu, Mission };

/// What add_scene_audio made, for a scene builder that binds buttons or events to it.
struct SceneAudio {
  play_fx* interface_sounds = nullptr;          ///< on the main camera
  interactive_sound_player* voice = nullptr;    ///< on the "interactive_sound" object
  Object* music = nullptr;                      ///< the "Music" object, or null for None
  music_sound_on_off* music_follower = nullptr; ///< on the music object (stop_ingame_play_vic)
  ingame_music* mission_music = nullptr;        ///< on the music object of a mission
};

/// Puts an audio source, play_fx and AudioPause on `main_camera`, creates the voice cue
/// object and, unless `which` is None, a "Music" object playing the scene's loop. Call it
/// while building the scene (inside its creation batch).
SceneAudio add_scene_audio(Engine& engine, Object& main_camera, SceneMusic which);

}  // namespace ih
