#include "game/effects/StepRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"

namespace ih {

void StepRotation::update() {
  const float dt = game_object().engine().time().delta_time();
  Transform& turned = transform();
  // Unclamped: a frame longer than a tenth of a second overshoots, and the next swings back.
  turned.set_rotation(glm::slerp(turned.rotation(), targetRotation, 10.0f * dt));

  t += dt;
  if (t < delay) return;
  t = 0;
  // A scene that sets no steps gets one step a turn rather than a division by zero.
  i += 1.0f / static_cast<float>(std::max(segments, 1));
  i -= std::floor(i);
  const float angle = i * 2.0f * glm::pi<float>();
  targetRotation = look_rotation({std::sin(angle), 0, std::cos(angle)}, k_up);
}

}  // namespace ih
