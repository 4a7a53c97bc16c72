#pragma once
// AudioVoice: one sound a source is making right now, as a backend mixes it. Voices keep
// their id from start to end, so a backend can match them with its channels frame to frame.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace ih {

class AudioSource;

struct AudioVoice {
  uint64_t id = 0;
  AudioClipRef clip;
  const AudioSource* source = nullptr;
  /// Seconds into the clip.
  double position = 0;
  /// Final gain: source volume, one-shot scale, listener volume; 0 when muted.
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool one_shot = false;
  /// Held by pause() or the listener's pause: keep the channel but let it not advance.
  bool paused = false;
  float spatial_blend = 0;
  Vec3 world_position{0, 0, 0};
};

}  // namespace ih
