#include "game/items/missile_trail.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"

namespace ih {

void MissileTrail::start() {
  points_.assign(1, transform().position());
  publish();
}

void MissileTrail::late_update() {
  const Vec3 now = transform().position();
  if (points_.empty() || glm::length(now - points_.front()) >= spacing) {
    points_.push_front(now);
    while (static_cast<int>(points_.size()) > max_points) points_.pop_back();
    fade_ = 0.0f;
  } else if (glm::length(now - points_.front()) < 1e-4f && points_.size() > 1) {
    // Stopped (its target has gone): the smoke thins out from the tail.
    fade_ += fade_points_per_second * Time::delta_time();
    while (fade_ >= 1.0f && points_.size() > 1) {
      points_.pop_back();
      fade_ -= 1.0f;
    }
  }
  publish();
}

void MissileTrail::publish() {
  auto* line = get_component<LineRenderer>();
  if (!line) return;
  // The head follows the missile exactly; the older points stay where they were laid.
  const Vec3 head = transform().position();
  std::vector<Vec3> positions;
  positions.reserve(points_.size() + 1);
  positions.push_back(head);
  for (const Vec3& p : points_) {
    if (glm::length(p - positions.back()) > 1e-4f) positions.push_back(p);
  }
  line->positions = std::move(positions);
}

}  // namespace ih
