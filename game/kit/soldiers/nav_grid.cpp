/*
 * Turns the world's sight-blocking colliders into one flat layer of cells and answers walking
 * questions over it. A build collects the blockers, takes the floor from the widest one, sizes the
 * grid and marks cells, with obstacles grown by the walker's clearance so that a walker can be
 * treated as a point. Path, cover and reach queries make sure the grid exists first, while the
 * plain walkability tests only read what is there. Path finding runs A* over the cells and then
 * straightens the result with the line test. Cells are stored row by row, and the search arrays
 * share that indexing.
 */
#include "game/kit/soldiers/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

// A map is never larger than this across; the grid stops there.
constexpr float k_max_extent = 400.0f;
// Length of a diagonal step in cells. Step costs and the heuristic both use it, which keeps the
// estimate from exceeding the true cost.
constexpr float k_diagonal = 1.41421356f;

// Anything attached to a rigidbody is left out because it may move, and the grid is not updated as
// things move.
bool blocks_walkers(const Collider& c) {
  if (c.is_trigger() || !c.in_world() || c.attached_rigidbody()) return false;
  return (kit_layers::k_sight_blockers & kit_layers::bit(c.game_object().layer())) != 0;
}

}  // namespace

// Returns at once while the anchor collider lives. Once it is gone, or if the world was empty, a
// rebuild happens at most once a second; invalidate() clears built_ and so skips that wait.
void NavGrid::ensure_built() {
  if (built_ && anchor_) return;
  const double now = engine_.time().time_precise();
  if (built_ && now < next_rebuild_) return;
  next_rebuild_ = now + 1.0;
  build();
}

void NavGrid::build() {
  // Set even if no blocker turns up: an empty world counts as built with width_ 0 and no anchor,
  // which ensure_built() looks at again on its timer.
  built_ = true;
  floor_y_ = 0.0f;
  width_ = depth_ = 0;
  blocked_.clear();
  anchor_.reset();
  std::vector<Collider*> blockers;
  Vec3 lo(1e30f), hi(-1e30f);
  float biggest = -1.0f;
  for (Collider* c : engine_.find_objects_of_type<Collider>()) {
    if (!blocks_walkers(*c)) continue;
    blockers.push_back(c);
    const Bounds b = c->bounds();
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
    const float area = b.extents.x * b.extents.z;
    if (area > biggest) {
      biggest = area;
      anchor_ = c;
    }
  }
  if (blockers.empty()) return;
  // Must be known before mark_collider() runs, since that judges every obstacle's height against
  // it.
  floor_y_ = anchor_->bounds().max().y;
  // The limit is centred on the world origin, not on the map: cells cover at most -200 to 200
  // metres on each axis.
  lo.x = std::max(lo.x, -k_max_extent * 0.5f);
  lo.z = std::max(lo.z, -k_max_extent * 0.5f);
  hi.x = std::min(hi.x, k_max_extent * 0.5f);
  hi.z = std::min(hi.z, k_max_extent * 0.5f);
  origin_ = {lo.x, lo.z};
  // Rounded up so the far edge is covered: 60.2 m gives 120.4, so 121 cells. At least one cell
  // keeps the arrays from being empty.
  width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / k_cell)));
  depth_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / k_cell)));
  blocked_.assign(static_cast<size_t>(width_) * depth_, 0);
  // The anchor goes through here too, but its top is the floor itself, so the height test drops it
  // and the ground stays open.
  for (const Collider* c : blockers) mark_collider(*c);
  cost_.assign(blocked_.size(), 0.0f);
  parent_.assign(blocked_.size(), -1);
  // Stamp 0 means "touched by no search"; find_path() raises search_ before using it, so the first
  // search is number 1.
  stamp_.assign(blocked_.size(), 0);
  search_ = 0;
}

void NavGrid::mark_collider(const Collider& c) {
  const Bounds b = c.bounds();
  // With the floor at 0, a kerb topping out at 0.35 is stepped over and a beam whose underside is
  // at 1.7 is walked under; neither marks a cell.
  if (b.max().y <= floor_y_ + k_step || b.min().y >= floor_y_ + k_head_room) return;
  const Vec3 lo = b.min() - Vec3(k_clearance);
  const Vec3 hi = b.max() + Vec3(k_clearance);
  // Clamped to the grid. A collider wholly outside ends up with its first cell past its last, and
  // the loops below do nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - origin_.x) / k_cell)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - origin_.y) / k_cell)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((hi.x - origin_.x) / k_cell)));
  const int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((hi.z - origin_.y) / k_cell)));

  // Upright boxes (every wall and crate) are tested in their own frame, so a turned crate
  // blocks its own footprint rather than its bounding square.
  const auto* box = dynamic_cast<const BoxCollider*>(&c);
  const Transform& t = c.transform();
  // Allows a tilt of about 2.5 degrees, and a box turned upside down. Other shapes block their
  // whole grown bounding rectangle.
  const bool upright = box && std::abs(t.up().y) > 0.999f;
  Vec3 center(0), right(0), forward(0), half(0);
  if (upright) {
    center = t.transform_point(box->center());
    right = glm::normalize(t.right());
    forward = glm::normalize(t.forward());
    // The absolute value matters for mirrored scales, whose negative half size would reject every
    // cell. Clearance is added after scaling, so it stays in world metres.
    half = glm::abs(box->size() * t.lossy_scale()) * 0.5f + Vec3(k_clearance);
  }
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      if (upright) {
        const Vec3 d = center_of(x, z) - center;
        if (std::abs(glm::dot(d, right)) > half.x || std::abs(glm::dot(d, forward)) > half.z) continue;
      }
      blocked_[index(x, z)] = 1;
    }
  }
}

// x and z are written even when the answer is false; find_path() clamps them and cover_spots()
// searches around them. Flooring keeps a point just before the origin at -1, where a plain cast
// would give 0.
bool NavGrid::cell_of(const Vec3& p, int& x, int& z) const {
  x = static_cast<int>(std::floor((p.x - origin_.x) / k_cell));
  z = static_cast<int>(std::floor((p.z - origin_.y) / k_cell));
  return x >= 0 && z >= 0 && x < width_ && z < depth_;
}

// origin_ is a Vec2, so its y holds world z.
Vec3 NavGrid::center_of(int x, int z) const {
  return {origin_.x + (x + 0.5f) * k_cell, floor_y_, origin_.y + (z + 0.5f) * k_cell};
}

bool NavGrid::on_floor(const Vec3& p) const { return std::abs(p.y - floor_y_) < 0.6f; }

bool NavGrid::walkable(const Vec3& p) const {
  int x, z;
  return built_ && on_floor(p) && cell_of(p, x, z) && !blocked_[index(x, z)];
}

bool NavGrid::line_walkable(const Vec3& a, const Vec3& b) const {
  if (!built_ || !on_floor(a) || !on_floor(b)) return false;
  Vec3 d = b - a;
  d.y = 0.0f;
  const float length = glm::length(d);
  const float end_skip = 0.5f;
  // The skipped half metres let a walker start or end within an obstacle's clearance. They also
  // mean a line of a metre or less passes unsampled, which keeps a zero length out of the division
  // below.
  if (length <= 2.0f * end_skip) return true;
  const Vec3 dir = d / length;
  for (float s = end_skip; s <= length - end_skip; s += k_cell * 0.5f) {
    int x, z;
    if (!cell_of(a + dir * s, x, z) || blocked_[index(x, z)]) return false;
  }
  return true;
}

// Searches square rings outwards and takes the closest open cell of the first ring that has one.
// The starting cell is not tested, and x and z stay untouched on failure.
bool NavGrid::nearest_free(int& x, int& z, int radius) const {
  for (int r = 1; r <= radius; ++r) {
    int best = -1;
    float best_d = 1e30f;
    for (int dz = -r; dz <= r; ++dz) {
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != r || !free_cell(x + dx, z + dz)) continue;
        const float d = static_cast<float>(dx * dx + dz * dz);
        if (d < best_d) {
          best_d = d;
          best = index(x + dx, z + dz);
        }
      }
    }
    if (best >= 0) {
      x = best % width_;
      z = best / width_;
      return true;
    }
  }
  return false;
}

std::vector<Vec3> NavGrid::cover_spots(const Vec3& around, float radius, const Vec3& threat,
                                       float min_threat_distance, int max_count) {
  std::vector<Vec3> spots;
  ensure_built();
  if (width_ == 0 || !on_floor(around) || max_count <= 0) return spots;
  int cx, cz;
  // The result is ignored on purpose: `around` may lie off the grid, and the loops clamp their
  // ranges.
  cell_of(around, cx, cz);
  const int r = static_cast<int>(std::ceil(radius / k_cell));
  struct Found {
    float distance;
    Vec3 position;
  };
  std::vector<Found> found;
  const float min2 = min_threat_distance * min_threat_distance;
  for (int z = std::max(0, cz - r); z <= std::min(depth_ - 1, cz + r); ++z) {
    for (int x = std::max(0, cx - r); x <= std::min(width_ - 1, cx + r); ++x) {
      if (blocked_[index(x, z)]) continue;
      // Only cells on an obstacle's edge.
      if (free_cell(x - 1, z) && free_cell(x + 1, z) && free_cell(x, z - 1) && free_cell(x, z + 1)) continue;
      Vec3 p = center_of(x, z);
      const float distance = glm::length(Vec2(p.x - around.x, p.z - around.z));
      if (distance > radius) continue;
      Vec3 to(threat.x - p.x, 0.0f, threat.z - p.z);
      const float d2 = glm::dot(to, to);
      if (d2 < min2) continue;
      to /= std::sqrt(d2);
      bool shielded = false;
      // Probes 0.5, 0.75, 1, 1.25 and 1.5 metres towards the threat; one blocked cell is enough.
      for (float s = k_cell; s <= 1.5f && !shielded; s += k_cell * 0.5f) {
        int bx, bz;
        shielded = cell_of(p + to * s, bx, bz) && blocked_[index(bx, bz)];
      }
      if (!shielded) continue;
      p.y = around.y;
      found.push_back({distance, p});
    }
  }
  // Sorting before thinning means the spot nearest to `around` survives from each cluster.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.distance < b.distance; });
  // Neighbouring cells make near-identical spots: keep them a metre apart.
  for (const Found& f : found) {
    bool close = false;
    for (const Vec3& s : spots) close |= glm::length(s - f.position) < 1.0f;
    if (close) continue;
    spots.push_back(f.position);
    if (static_cast<int>(spots.size()) >= max_count) break;
  }
  return spots;
}

std::vector<Vec3> NavGrid::reachable_spots(const Vec3& from, const Vec3& around, float min_radius,
                                           float max_radius, int stride) {
  std::vector<Vec3> spots;
  ensure_built();
  int sx, sz;
  if (width_ == 0 || !on_floor(from) || !cell_of(from, sx, sz)) return spots;
  // A walker brushing a wall stands in a blocked cell, so the flood may start up to 4 cells away.
  if (!free_cell(sx, sz) && !nearest_free(sx, sz, 4)) return spots;
  stride = std::max(1, stride);
  // Flood the open cells from the walker: what it floods is what it can reach.
  std::vector<uint8_t> seen(blocked_.size(), 0);
  std::vector<int> frontier{index(sx, sz)};
  seen[frontier.front()] = 1;
  const float min2 = min_radius * min_radius;
  const float max2 = max_radius * max_radius;
  while (!frontier.empty()) {
    const int i = frontier.back();
    frontier.pop_back();
    const int x = i % width_;
    const int z = i / width_;
    // The stride thins only what is reported, not the flood, so narrow gaps are still crossed. A
    // stride of 4 gives spots 2 metres apart.
    if (x % stride == 0 && z % stride == 0) {
      const Vec3 p = center_of(x, z);
      const float dx = p.x - around.x;
      const float dz = p.z - around.z;
      const float d2 = dx * dx + dz * dz;
      if (d2 >= min2 && d2 <= max2) spots.push_back(p);
    }
    // Four directions suffice: find_path() steps diagonally only when both side cells are open, so
    // it reaches the same cells.
    for (const auto& [nx, nz] : {std::pair{x + 1, z}, std::pair{x - 1, z}, std::pair{x, z + 1}, std::pair{x, z - 1}}) {
      if (!free_cell(nx, nz) || seen[index(nx, nz)]) continue;
      seen[index(nx, nz)] = 1;
      frontier.push_back(index(nx, nz));
    }
  }
  return spots;
}

// If the goal cannot be reached, the path leads to the reached cell that looks closest to it and
// the answer is still true. Heights in `out` are the walker's own.
bool NavGrid::find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out) {
  out.clear();
  ensure_built();
  const int frame = engine_.time().frame_count();
  if (frame != budget_frame_) {
    budget_frame_ = frame;
    budget_used_ = 0;
    cells_expanded_ = 0;
  }
  // A search runs to its end, however far round the map the way goes; after one that
  // flooded a grid's worth of cells, the next ones wait for the next frame.
  const int grid_cells = static_cast<int>(blocked_.size());
  if (budget_used_ >= k_paths_per_frame || cells_expanded_ >= grid_cells || width_ == 0 || !on_floor(from)) return false;
  ++budget_used_;

  int sx, sz, gx, gz;
  if (!cell_of(from, sx, sz)) return false;
  Vec3 goal_point = to;
  goal_point.y = from.y;
  if (!cell_of(to, gx, gz)) {
    gx = std::clamp(gx, 0, width_ - 1);
    gz = std::clamp(gz, 0, depth_ - 1);
  }
  if (!free_cell(gx, gz)) {
    // Inside something: the first open cell back along the way from the walker, else the
    // nearest open cell around.
    Vec3 back(from.x - to.x, 0.0f, from.z - to.z);
    const float length = glm::length(back);
    bool found = false;
    if (length > 1e-3f) {
      back /= length;
      // Looks back from the goal for up to 10 metres, so a goal inside a wall resolves to the
      // walker's side of it.
      for (float s = k_cell; s < std::min(length, 10.0f) && !found; s += k_cell * 0.5f) {
        int x, z;
        found = cell_of(to + back * s, x, z) && free_cell(x, z);
        if (found) {
          gx = x;
          gz = z;
        }
      }
    }
    if (!found && !nearest_free(gx, gz, 10)) return false;
    goal_point = center_of(gx, gz);
    goal_point.y = from.y;
  }
  const int start = index(sx, sz);
  const int goal = index(gx, gz);

  // When the counter wraps to 0, old stamps could match new searches, so they are wiped and
  // counting restarts at 1.
  if (++search_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    search_ = 1;
  }
  // Cheapest cost on open ground: 5 cells across and 2 deep gives 5 + 0.414 * 2, about 5.83.
  auto heuristic = [&](int i) {
    const float dx = static_cast<float>(std::abs(i % width_ - gx));
    const float dz = static_cast<float>(std::abs(i / width_ - gz));
    return std::max(dx, dz) + (k_diagonal - 1.0f) * std::min(dx, dz);
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  // The start cell is not checked for being open, so a walker inside an obstacle's clearance can
  // still leave it.
  stamp_[start] = search_;
  cost_[start] = 0.0f;
  parent_[start] = -1;
  open.push({heuristic(start), start});
  int best = start;
  float best_h = heuristic(start);
  int expansions = 0;
  bool reached = false;
  while (!open.empty() && expansions < grid_cells) {
    const auto [f, i] = open.top();
    open.pop();
    const float g = cost_[i];
    // The queue cannot lower an entry, so a cheaper route pushes the cell again. A copy pushed at
    // cost 7 is skipped once the cell costs 6; the small margin absorbs rounding.
    if (f > g + heuristic(i) + 1e-4f) continue;  // a stale entry
    ++expansions;
    if (i == goal) {
      reached = true;
      best = i;
      break;
    }
    const float h = heuristic(i);
    if (h < best_h) {
      best_h = h;
      best = i;
    }
    const int x = i % width_;
    const int z = i / width_;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        if (!free_cell(x + dx, z + dz)) continue;
        // No cutting corners past a blocked cell.
        if (dx && dz && (!free_cell(x + dx, z) || !free_cell(x, z + dz))) continue;
        const int n = index(x + dx, z + dz);
        const float step = (dx && dz) ? k_diagonal : 1.0f;
        const float ng = g + step;
        // A stamp from an earlier search makes the cell count as unvisited, which saves clearing
        // the arrays each time.
        if (stamp_[n] == search_ && cost_[n] <= ng) continue;
        stamp_[n] = search_;
        cost_[n] = ng;
        parent_[n] = i;
        open.push({ng + heuristic(n), n});
      }
    }
  }
  cells_expanded_ += expansions;
  // The walker is already in the goal's cell, or nothing it can reach looks closer.
  if (best == start) return false;

  std::vector<Vec3> cells;
  // The start cell is left out, so the walker is not sent back to its centre first.
  for (int i = best; i != -1 && i != start; i = parent_[i]) {
    Vec3 p = center_of(i % width_, i / width_);
    p.y = from.y;
    cells.push_back(p);
  }
  std::reverse(cells.begin(), cells.end());
  if (reached) cells.back() = goal_point;

  // Pull the string: from each corner go straight to the furthest point still in reach.
  Vec3 anchor = from;
  size_t i = 0;
  while (i < cells.size()) {
    // The next cell is accepted without a line test, so the loop always advances.
    size_t j = i;
    while (j + 1 < cells.size() && line_walkable(anchor, cells[j + 1])) ++j;
    out.push_back(cells[j]);
    anchor = cells[j];
    i = j + 1;
  }
  ++paths_;
  return true;
}

}  // namespace ih
