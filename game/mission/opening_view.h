#pragma once
// Where a player who has just been put down should look: toward the fight, but at open
// ground rather than into the wall next to him.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Object;

namespace opening_view {

/// Height of the player's eyes above his feet.
inline constexpr float k_eye_height = 1.6f;
/// How far the middle of the view must run clear of walls to count as open ground, metres.
inline constexpr float k_open_distance = 10.0f;
/// Half the width of the middle of the view that must be open, degrees.
inline constexpr float k_half_width = 20.0f;

/// How far the view from `eye` along `yaw` (degrees, 0 faces +Z) runs before a sight blocker,
/// the least over the middle of the view, capped at k_open_distance.
float clear_distance(const Vec3& eye, float yaw);

/// How open the view along `yaw` is: the mean free distance over a wide fan of rays, as a
/// share of the farthest looked at (0 a wall in the face, 1 open to the horizon).
float openness(const Vec3& eye, float yaw);

/// Among the yaws whose middle of the view is open ground, the one with the widest view,
/// favouring those nearest `toward` (degrees); when none is open, the one that sees farthest.
float open_yaw_toward(const Vec3& eye, float toward);

/// The yaw from `feet` to the nearest of `enemies` still there, or `fallback` when none is.
float yaw_to_nearest(const Vec3& feet, const std::vector<Ref<Object>>& enemies, float fallback);

}  // namespace opening_view
}  // namespace ih
