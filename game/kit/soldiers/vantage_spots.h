#pragma once
// Vantage spots: places on the ground a walker can get to from where he stands and from which
// a standing man's eyes see a given point clearly, e.g. a sniper up on a roof.
#include <vector>

#include "engine/core/math.h"

namespace ih {

class NavGrid;

/// Height of a standing player's eyes above his feet.
inline constexpr float k_standing_eye_height = 1.6f;

/// Ground spots (feet positions) that a walker at `from` can reach, whose flat distance from
/// `target` lies in [min_distance, max_distance] and from which the line from the eyes to
/// `target` is clear of sight blockers (also from half a metre round the spot); nearest `from`
/// first, at most `max_count`.
std::vector<Vec3> vantage_spots(NavGrid& nav, const Vec3& from, const Vec3& target, float min_distance,
                                float max_distance, int max_count);

}  // namespace ih
