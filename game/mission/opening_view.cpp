/*
 * Picks a facing by casting rays from the eye and scoring what they hit. open_yaw_toward sweeps
 * the full circle, uses clear_distance to sort out directions with a wall close by, and ranks the
 * rest with openness; yaw_to_nearest can supply the direction to aim for. Nothing is stored
 * between calls, and yaws are in degrees.
 */
#include "game/mission/opening_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "game/kit/kit_layers.h"

namespace ih::opening_view {

namespace {

constexpr float k_step_degrees = 15.0f;
// How wide and how far a view is looked at to tell how open it is.
constexpr float k_wide_half_width = 30.0f;
constexpr float k_wide_step = 10.0f;
constexpr float k_far_view = 30.0f;

Vec3 heading(float yaw) {
  const float r = glm::radians(yaw);
  return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

// Casts three rays, at -20, 0 and +20 degrees, and keeps the shortest; with no hit the result is
// exactly k_open_distance.
float clear_distance(const Vec3& eye, float yaw) {
  float least = k_open_distance;
  for (float off : {-k_half_width, 0.0f, k_half_width}) {
    RaycastHit hit;
    if (Physics::raycast(eye, heading(yaw + off), hit, k_open_distance, kit_layers::k_sight_blockers)) {
      least = std::min(least, hit.distance);
    }
  }
  return least;
}

float openness(const Vec3& eye, float yaw) {
  float sum = 0.0f;
  int rays = 0;
  // Seven rays, from -30 to +30 degrees in steps of 10; the extra 0.01 keeps rounding from losing
  // the last one.
  for (float off = -k_wide_half_width; off <= k_wide_half_width + 0.01f; off += k_wide_step, ++rays) {
    RaycastHit hit;
    const bool blocked = Physics::raycast(eye, heading(yaw + off), hit, k_far_view, kit_layers::k_sight_blockers);
    // A wall at 15 m adds 0.5 and a free ray adds 1, so the mean stays within 0..1.
    sum += (blocked ? hit.distance : k_far_view) / k_far_view;
  }
  return rays > 0 ? sum / static_cast<float>(rays) : 0.0f;
}

float open_yaw_toward(const Vec3& eye, float toward) {
  float best_yaw = toward;
  float best_score = -1.0f;
  float fallback_yaw = toward;
  float fallback_clear = -1.0f;
  // Tries 24 directions from -165 to +180 degrees; -180 is left out because it is the same heading
  // as +180.
  for (float off = -180.0f + k_step_degrees; off <= 180.0f; off += k_step_degrees) {
    const float yaw = toward + off;
    const float clear = clear_distance(eye, yaw);
    if (clear > fallback_clear) {
      fallback_clear = clear;
      fallback_yaw = yaw;
    }
    if (clear < k_open_distance) continue;
    // A wide view, and the nearer the way the fight comes from the better.
    const float score = openness(eye, yaw) * (1.0f - 0.5f * std::fabs(off) / 180.0f);
    if (score > best_score) {
      best_score = score;
      best_yaw = yaw;
    }
  }
  // Scores are never negative, so a best_score still at -1 means no direction was open.
  return best_score >= 0.0f ? best_yaw : fallback_yaw;
}

float yaw_to_nearest(const Vec3& feet, const std::vector<Ref<Object>>& enemies, float fallback) {
  float best = 1e30f;
  float yaw = fallback;
  for (const Ref<Object>& ref : enemies) {
    const Object* enemy = ref.get();
    if (!enemy) continue;
    Vec3 to = enemy->transform().position() - feet;
    to.y = 0.0f;
    const float d2 = glm::dot(to, to);
    // An enemy within a centimetre on the ground plane gives no usable direction and is passed
    // over.
    if (d2 < 1e-4f || d2 >= best) continue;
    best = d2;
    // The arguments are x then z to match heading: an enemy along +Z gives 0, one along +X gives
    // 90.
    yaw = glm::degrees(std::atan2(to.x, to.z));
  }
  return yaw;
}

}  // namespace ih::opening_view
