#pragma once
// sound_value: the sound volume slider of a settings panel, kept in "sound_value" and
// mirrored in GameManager1.sound_volume.
#include "game/audio/volume_slider.h"
#include "game/state/GameManager1.h"

namespace ih {

class sound_value : public VolumeSlider {
  IH_COMPONENT(sound_value)

  sound_value() : VolumeSlider(keys::sound_value, GameManager1::sound_volume) {}
};

}  // namespace ih
