#pragma once
// music_sound_on_off: makes every audio source of its object follow the stored music or
// sound switch and volume, re-applied every frame so a change is heard within one frame.
// Music plays at two thirds of the stored music volume.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class AudioSource;

class music_sound_on_off : public Component {
  IH_COMPONENT(music_sound_on_off)

 public:
  static constexpr float k_music_divisor = 1.5f;

  /// True on music sources ("Music", "music_value"), false on sound sources.
  bool isMusic = false;
  /// Played once by stop_ingame_play_vic on a music object.
  AudioClipRef victory_sound;
  /// Every audio source of the object, collected again on each use.
  std::vector<Ref<AudioSource>> AudioSources;

  /// On a music object, plays the victory sound once on the first audio source.
  void stop_ingame_play_vic();

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;

 private:
  static void bind(MessageTable& t);
  void collect();
  /// Sets the volumes, then mutes by the switch every source or only the first.
  void apply(bool mute_all);
};

}  // namespace ih
