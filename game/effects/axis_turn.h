#pragma once
// The turn of one frame for the axis text `rotate` and `rotate1` carry.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace ih {

/// Euler degrees to turn by this frame about the object's own axes: "y" turns `speed`
/// degrees a frame, whatever the frame's length; "x" and "z" turn `speed` × `dt` degrees,
/// "-x" and "-z" the same the other way. Any other text (case counts) turns nothing.
std::optional<Vec3> axis_turn(std::string_view rotate_along, float speed, float dt);

}  // namespace ih
