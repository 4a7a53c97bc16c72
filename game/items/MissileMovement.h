#pragma once
// MissileMovement: an air-strike missile. It homes on one character and kills it as an
// air-strike kill when it gets there; a missile whose target has gone stays where it is.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class air_strike_movement;

class MissileMovement : public Component {
  IH_COMPONENT(MissileMovement)

 public:
  /// Units per second the missile flies.
  static constexpr float k_speed = 60.0f;

  /// The character it homes on, set when the missile is created.
  Ref<Object> MyDestObj;
  /// The aircraft that fired it (told of the kill); may be empty or gone.
  Ref<air_strike_movement> launcher;

 protected:
  void update() override;
};

}  // namespace ih
