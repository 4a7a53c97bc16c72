#pragma once
// FlybySound: the roar of the strike aircraft as it passes the player. It works out when the
// aircraft comes closest to the listener along its flight and starts its clip so the loudest
// moment falls there, louder the closer the pass; then it rides the distance down again.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class FlybySound : public Component {
  IH_COMPONENT(FlybySound)

 public:
  AudioClipRef clip;
  /// Metres at which the pass is at full volume, and past which it is not heard.
  float full_at = 25.0f;
  float silent_at = 400.0f;

  /// True once the roar has started.
  bool started() const { return started_; }

 protected:
  void update() override;

 private:
  Vec3 last_{0};
  bool have_last_ = false;
  bool started_ = false;
};

}  // namespace ih
