#pragma once
// ingame_music: the mission's music loop on its object's audio source, with a choice of two
// tracks.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace ih {

class ingame_music : public Component {
  IH_COMPONENT(ingame_music)

 public:
  static constexpr float k_start_volume = 0.3f;

  AudioClipRef clip1;
  AudioClipRef clip2;

  /// Stops the music and plays clip1 for 1, clip2 for any other number.
  void change_music(int i);

 protected:
  void start() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
