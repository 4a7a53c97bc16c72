#pragma once
// Tracer: a glowing streak that flies a shot's path from the muzzle to where the shot ended,
// a few metres long, so the eye can follow where the fire goes and comes from.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class Engine;

class Tracer : public Component {
  IH_COMPONENT(Tracer)

 public:
  Vec3 from{0}, to{0};
  /// Metres a second the streak flies, and its length.
  float speed = 320.0f;
  float length = 3.0f;

  /// A tracer from `from` to `to`, `width` thick at its head.
  static Tracer& spawn(Engine& engine, const Vec3& from, const Vec3& to, float width = 0.02f,
                       const Color& color = {1.0f, 0.9f, 0.6f, 0.95f});

  /// True once the streak has reached the end of its path.
  bool done() const { return done_; }

 protected:
  void start() override;
  void late_update() override;

 private:
  void place();
  float flown_ = 0.0f;
  bool done_ = false;
};

}  // namespace ih
