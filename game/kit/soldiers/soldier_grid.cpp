/*
 * Keeps two maps in step: one lists the soldiers of each patch, the other remembers each soldier's
 * patch and order, so it can be taken out without knowing where it stood. A move refiles a soldier
 * only when its patch changed. The maps hold plain pointers, so a soldier must be removed before
 * it is destroyed.
 */
#include "game/kit/soldiers/soldier_grid.h"

#include <algorithm>
#include <cmath>

namespace ih {

int SoldierGrid::cell_index(float metres) {
  // A position far off the map (or not a number) lands in an edge patch rather than overflowing.
  const float cell = std::floor(metres / k_cell_size);
  // Not-a-number fails this test and takes the low edge. Flooring puts -0.5 m in patch -1 and 0.5
  // m in patch 0.
  return cell > -1e6f ? static_cast<int>(std::min(cell, 1e6f)) : -1000000;
}

// Going through uint32_t stops a negative z from spreading its sign bits over x: (1, -1) becomes
// 0x00000001FFFFFFFF.
int64_t SoldierGrid::cell_at(int x, int z) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z));
}

int64_t SoldierGrid::cell_of(const Vec3& feet) { return cell_at(cell_index(feet.x), cell_index(feet.z)); }

void SoldierGrid::add(Soldier& soldier, uint64_t order, const Vec3& feet) {
  remove(soldier);
  const int64_t cell = cell_of(feet);
  filed_.emplace(&soldier, Filing{cell, order});
  cells_[cell].push_back(Entry{&soldier, order});
}

void SoldierGrid::move(Soldier& soldier, const Vec3& feet) {
  const auto it = filed_.find(&soldier);
  // The order goes by value, so it outlives the filing that add() erases.
  if (it != filed_.end() && it->second.cell != cell_of(feet)) add(soldier, it->second.order, feet);
}

void SoldierGrid::remove(const Soldier& soldier) {
  const auto it = filed_.find(&soldier);
  if (it == filed_.end()) return;
  const auto cell = cells_.find(it->second.cell);
  filed_.erase(it);
  if (cell == cells_.end()) return;
  std::vector<Entry>& entries = cell->second;
  const auto gone = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.soldier == &soldier; });
  // Filling the gap with the last entry breaks the patch's order, which near() restores by
  // sorting.
  if (gone != entries.end()) {
    *gone = entries.back();
    entries.pop_back();
  }
  if (entries.empty()) cells_.erase(cell);
}

void SoldierGrid::near(const Vec3& point, float radius, std::vector<Soldier*>& out) const {
  out.clear();
  scratch_.clear();
  const int x0 = cell_index(point.x - radius), x1 = cell_index(point.x + radius);
  const int z0 = cell_index(point.z - radius), z1 = cell_index(point.z + radius);
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) {
      const auto cell = cells_.find(cell_at(x, z));
      if (cell != cells_.end()) scratch_.insert(scratch_.end(), cell->second.begin(), cell->second.end());
    }
  }
  // The order they joined in, so sums over neighbours come out the same every run.
  std::sort(scratch_.begin(), scratch_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const Entry& e : scratch_) out.push_back(e.soldier);
}

}  // namespace ih
