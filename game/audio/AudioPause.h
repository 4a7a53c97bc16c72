#pragma once
// AudioPause: mutes the audio source of its object by the run-wide flags, but only while the
// matching volume is also at 0, so a switched-off sound stays audible while its slider is up.
// On creation and start it sets the run-wide sound flag from the "Audio" key when stored.
#include "engine/core/component.h"

namespace ih {

class AudioPause : public Component {
  IH_COMPONENT(AudioPause)

 public:
  /// True on a music source, false on a sound source.
  bool isMusic = false;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  /// Reads "Audio" into GameManager1.isSoundMute and mutes the source by the flag alone.
  void reset_from_prefs();
};

}  // namespace ih
