#pragma once
// ShotEffect: a short-lived mark of a shot (impact spark, tracer, muzzle smoke) that fades its
// mesh or line out over its lifetime and then removes its object.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class Engine;

class ShotEffect : public Component {
  IH_COMPONENT(ShotEffect)

 public:
  /// Seconds from creation to removal.
  float lifetime = 0.1f;
  /// Scale reached at the end, as a factor of the scale at creation (sparks shrink).
  float end_scale = 1.0f;

  /// A small glowing spark at a hit point.
  static ShotEffect& spawn_impact(Engine& engine, const Vec3& point, const Vec3& normal);
  /// A thin bright line from the muzzle to where the shot ended.
  static ShotEffect& spawn_tracer(Engine& engine, const Vec3& from, const Vec3& to);

  float age() const { return age_; }

 protected:
  void start() override;
  void update() override;

 private:
  float age_ = 0.0f;
  Vec3 start_scale_{1, 1, 1};
  float start_alpha_ = 1.0f;
};

}  // namespace ih
