#pragma once
// CameraShake: shakes the camera it sits on for a moment after a blast. Enabling it starts a
// shake; it fades out and switches itself off, leaving the camera where it was placed.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class CameraShake : public Component {
  IH_COMPONENT(CameraShake)

 public:
  /// Seconds a shake lasts (scaled time: a pause holds it).
  float duration = 0.6f;
  /// Largest offset from the camera's place, metres.
  float magnitude = 0.12f;

  /// Starts a shake from its full strength (also what enabling the component does).
  void shake();
  /// Seconds of the running shake so far.
  float elapsed() const { return elapsed_; }
  /// The offset applied this frame.
  const Vec3& offset() const { return applied_; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  static void bind(MessageTable& t);
  /// Takes back this frame's offset if nobody moved the camera since it was applied.
  void remove_offset();

  float elapsed_ = 0.0f;
  Vec3 applied_{0, 0, 0};
  Vec3 placed_at_{0, 0, 0};
  Vec3 base_{0, 0, 0};
};

}  // namespace ih
