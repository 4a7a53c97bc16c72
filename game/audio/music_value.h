#pragma once
// music_value: the music volume slider of a settings panel, kept in "music_value" and
// mirrored in GameManager1.music_volume.
#include "game/audio/volume_slider.h"
#include "game/state/GameManager1.h"

namespace ih {

class music_value : public VolumeSlider {
  IH_COMPONENT(music_value)

  music_value() : VolumeSlider(keys::music_value, GameManager1::music_volume) {}
};

}  // namespace ih
