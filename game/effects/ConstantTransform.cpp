#include "game/effects/ConstantTransform.h"

#include "engine/core/object.h"
#include "engine/time/time.h"

namespace ih {

void ConstantTransform::update() {
  const float dt = Time::delta_time();
  transform().translate(translation * dt, translationSpace);
  transform().rotate(rotation * dt, rotationSpace);
}

}  // namespace ih
