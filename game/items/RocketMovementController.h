#pragma once
// RocketMovementController: a straight-flying rocket aimed at a point. Arriving at a body,
// the ground or an enemy soldier it blows up its own explosive object; it is gone 2 s after
// it was fired whether it arrived or not.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class RocketMovementController : public Component {
  IH_COMPONENT(RocketMovementController)

 public:
  /// Units per second the rocket flies.
  static constexpr float k_speed = 50.0f;
  /// Seconds before the rocket is removed.
  static constexpr float k_lifetime = 2.0f;
  /// Damage dealt to its own explosive object on arrival.
  static constexpr float k_blast_damage = 5000.0f;

  /// The point it flies to; the zero vector means "no target" and removes the rocket.
  Vec3 target{0, 0, 0};
  /// The object expected at `target`.
  Ref<Object> target_object;

  /// True once it has blown up on arrival.
  bool exploded() const { return exploded_; }

 protected:
  void start() override;
  void update() override;

 private:
  bool explodes_on(const Object& hit) const;
  void explode();

  bool exploded_ = false;
};

}  // namespace ih
