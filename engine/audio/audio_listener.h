#pragma once
// AudioListener: the ears of the scene (a component on the camera) and the global volume
// and pause every source hears through, reached statically as game code does.
#include "engine/core/component.h"

namespace ih {

class AudioListener : public Component {
  IH_COMPONENT(AudioListener)

 public:
  /// Global volume of the current engine, 0..1.
  static float volume();
  static void set_volume(float volume);
  /// Global pause of the current engine: clip time stops for sources that do not ignore it.
  static bool pause();
  static void set_pause(bool paused);
};

}  // namespace ih
