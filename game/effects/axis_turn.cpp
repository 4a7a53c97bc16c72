/*
 * Maps an axis text to one frame's turn. At speed 10 and a 0.02 second frame, "x" gives 0.2
 * degrees but "y" the full 10.
 */
#include "game/effects/axis_turn.h"

namespace ih {

std::optional<Vec3> axis_turn(std::string_view rotate_along, float speed, float dt) {
  if (rotate_along == "y") return Vec3(0, speed, 0);
  const float step = speed * dt;
  if (rotate_along == "x") return Vec3(step, 0, 0);
  if (rotate_along == "z") return Vec3(0, 0, step);
  if (rotate_along == "-x") return Vec3(-step, 0, 0);
  if (rotate_along == "-z") return Vec3(0, 0, -step);
  return std::nullopt;
}

}  // namespace ih
