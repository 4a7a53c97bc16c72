#include "game/mission/opening_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "game/kit/kit_layers.h"

namespace ih::opening_view {

namespace {

constexpr float k_step_degrees = 15.0f;

Vec3 heading(float yaw) {
  const float r = glm::radians(yaw);
  return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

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

float open_yaw_toward(const Vec3& eye, float toward) {
  float best_yaw = toward;
  float best_clear = -1.0f;
  // Nearest the fight first, alternating sides: the first open view wins.
  for (float off = 0.0f; off <= 180.0f; off += k_step_degrees) {
    for (float side : {1.0f, -1.0f}) {
      const float yaw = toward + side * off;
      const float clear = clear_distance(eye, yaw);
      if (clear >= k_open_distance) return yaw;
      if (clear > best_clear) {
        best_clear = clear;
        best_yaw = yaw;
      }
      if (off == 0.0f || off == 180.0f) break;
    }
  }
  return best_yaw;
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
    if (d2 < 1e-4f || d2 >= best) continue;
    best = d2;
    yaw = glm::degrees(std::atan2(to.x, to.z));
  }
  return yaw;
}

}  // namespace ih::opening_view
