#pragma once
// NavGrid: where soldiers can walk on the ground level of a map, as a grid of cells rasterised
// from the static colliders that block sight (walls, buildings, cover), and paths over it.
// Built on first use from the world as it stands; a soldier asks it for a way round what
// stands between it and where it wants to go.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/engine.h"

namespace ih {

class Collider;

class NavGrid : public EngineService {
 public:
  explicit NavGrid(Engine& engine) : engine_(engine) {}

  /// Cell edge in metres.
  static constexpr float k_cell = 0.5f;
  /// Distance a walker keeps from obstacles (its radius and a little).
  static constexpr float k_clearance = 0.42f;
  /// Obstacles lower than this above the floor are stepped over.
  static constexpr float k_step = 0.35f;
  /// Obstacles higher than this above the floor are walked under.
  static constexpr float k_head_room = 1.7f;
  /// Paths computed in one frame at most; more requests wait for a later frame, as they do
  /// once the frame's searches have expanded as many cells as the grid has.
  static constexpr int k_paths_per_frame = 3;

  /// Rasterises the static sight blockers now in the world. The floor is the top of the
  /// widest of them (the ground slab every map stands on).
  void build();
  /// Forgets the grid; the next question rebuilds it.
  void invalidate() { built_ = false; }
  bool built() const { return built_; }
  /// Builds unless built from a map that still stands (an empty world is looked at again
  /// once a second, in case a map is built later).
  void ensure_built();
  /// Height of the floor the grid covers.
  float floor_height() const { return floor_y_; }

  /// True when a walker may stand at `p` (points off the grid or off its floor: false).
  bool walkable(const Vec3& p) const;
  /// True when a walker can go straight from a to b; the ends themselves are not checked.
  bool line_walkable(const Vec3& a, const Vec3& b) const;
  /// True when the point is on the grid's floor level (within a step).
  bool on_floor(const Vec3& p) const;

  /// A path from `from` to `to` (or to the nearest walkable spot near it) as waypoints, the
  /// last being the goal. False when there is no way or this frame's budget is spent.
  bool find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out);
  /// Walkable spots within `radius` of `around` that hug an obstacle on the side facing
  /// `threat` (a blocked cell lies within a metre and a half towards it), nearest first, at
  /// most `max_count`, none closer to the threat than `min_threat_distance`. Grid work only:
  /// whether a spot really hides a soldier is for the caller's ray casts to confirm.
  std::vector<Vec3> cover_spots(const Vec3& around, float radius, const Vec3& threat,
                                float min_threat_distance, int max_count);
  /// Walkable spots (cell centres at floor height, every `stride` cells) whose flat distance
  /// from `around` lies in [min_radius, max_radius] and that a walker standing at `from` can
  /// walk to. Empty when `from` is not on the grid's floor.
  std::vector<Vec3> reachable_spots(const Vec3& from, const Vec3& around, float min_radius, float max_radius,
                                    int stride);
  /// Paths computed so far.
  int paths_found() const { return paths_; }
  int width() const { return width_; }
  int depth() const { return depth_; }

 private:
  int index(int x, int z) const { return z * width_ + x; }
  bool cell_of(const Vec3& p, int& x, int& z) const;
  Vec3 center_of(int x, int z) const;
  bool free_cell(int x, int z) const {
    return x >= 0 && z >= 0 && x < width_ && z < depth_ && !blocked_[index(x, z)];
  }
  void mark_collider(const Collider& collider);
  bool nearest_free(int& x, int& z, int radius) const;

  Engine& engine_;
  bool built_ = false;
  float floor_y_ = 0.0f;
  Vec2 origin_{0, 0};  // world x, z of cell (0, 0)'s corner
  int width_ = 0;
  int depth_ = 0;
  std::vector<uint8_t> blocked_;
  Ref<Collider> anchor_;  // the biggest collider it was built from: gone means a new map
  double next_rebuild_ = -1.0;
  int paths_ = 0;
  int budget_frame_ = -1;
  int budget_used_ = 0;
  int cells_expanded_ = 0;  // by this frame's searches

  // A* scratch, sized with the grid.
  std::vector<float> cost_;
  std::vector<int> parent_;
  std::vector<uint32_t> stamp_;
  uint32_t search_ = 0;
};

}  // namespace ih
