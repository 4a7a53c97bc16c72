#pragma once
// SoldierGrid: soldiers filed by the patch of ground they stand on, so "who is near me" looks
// at a few patches instead of at every soldier of the mission.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace ih {

class Soldier;

class SoldierGrid {
 public:
  /// Side of one patch in metres; a query looks at every patch its square touches.
  static constexpr float k_cell_size = 2.0f;

  /// Files a soldier where it stands; `order` ranks it in near().
  void add(Soldier& soldier, uint64_t order, const Vec3& feet);
  /// Files a soldier that moved where it stands now; one not filed stays out.
  void move(Soldier& soldier, const Vec3& feet);
  void remove(const Soldier& soldier);
  /// The soldiers filed within `radius` of `point` along both ground axes, and perhaps a few
  /// more, ranked by their order: the caller measures the true distance.
  void near(const Vec3& point, float radius, std::vector<Soldier*>& out) const;

 private:
  struct Entry {
    Soldier* soldier;
    uint64_t order;
  };
  struct Filing {
    int64_t cell;
    uint64_t order;
  };
  static int64_t cell_at(int x, int z);
  static int cell_index(float metres);
  static int64_t cell_of(const Vec3& feet);

  std::unordered_map<int64_t, std::vector<Entry>> cells_;
  std::unordered_map<const Soldier*, Filing> filed_;
  mutable std::vector<Entry> scratch_;
};

}  // namespace ih
