/*
 * Scales both rates by the frame's length; the move comes first, so it uses the orientation before
 * this frame's turn.
 */
#include "game/effects/ConstantTransform.h"

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

void ConstantTransform::update() {
  const float dt = game_object().engine().time().delta_time();
  transform().translate(translation * dt, translationSpace);
  transform().rotate(rotation * dt, rotationSpace);
}

}  // namespace ih
