#include "game/mission/CameraShake.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/time/time.h"

namespace ih {

void CameraShake::bind(MessageTable& t) { t.on("shake", &CameraShake::shake); }

void CameraShake::shake() {
  elapsed_ = 0.0f;
  if (!enabled()) set_enabled(true);
}

void CameraShake::on_enable() { elapsed_ = 0.0f; }

void CameraShake::on_disable() {
  remove_offset();
  applied_ = Vec3(0);
}

void CameraShake::remove_offset() {
  Transform& t = transform();
  // Whoever places the camera each frame may already have put it back; then it stays there.
  if (applied_ != Vec3(0) && t.local_position() == placed_at_) t.set_local_position(base_);
}

void CameraShake::late_update() {
  remove_offset();
  elapsed_ += Time::delta_time();
  if (elapsed_ >= duration || duration <= 0.0f) {
    applied_ = Vec3(0);
    set_enabled(false);
    return;
  }
  // A fixed pattern of two incommensurate wobbles, fading linearly: no random draws, so a
  // shake never changes what the mission's generator hands out next.
  const float fade = 1.0f - elapsed_ / duration;
  const float a = magnitude * fade;
  applied_ = Vec3(a * std::sin(elapsed_ * 71.0f), a * std::sin(elapsed_ * 53.0f + 1.3f), 0.0f);
  Transform& t = transform();
  base_ = t.local_position();
  placed_at_ = base_ + applied_;
  t.set_local_position(placed_at_);
}

}  // namespace ih
