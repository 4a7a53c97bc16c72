/*
 * Fills the grid from one routine that start() launches: it waits for the template, then walks the
 * cells with z running fastest, letting a frame end before each copy unless all are wanted at
 * once.
 */
#include "game/effects/ArraySpawner.h"

#include "engine/core/object.h"

namespace ih {

void ArraySpawner::start() { start_routine(spawn_all()); }

Vec3 ArraySpawner::cell_offset(int x, int y, int z) const {
  const Vec3 counts{static_cast<float>(xCount), static_cast<float>(yCount), static_cast<float>(zCount)};
  const Vec3 size = spacing * counts;
  // The phase of a cell along each axis: its index over the count (no count, no cell).
  Vec3 phase{0, 0, 0};
  const int index[3] = {x, y, z};
  for (int a = 0; a < 3; ++a) {
    if (counts[a] > 0) phase[a] = static_cast<float>(index[a]) / counts[a];
  }
  // Four centered cells 2 apart span 8 and stand at -4, -2, 0 and 2.
  return size * (centered ? phase - Vec3(0.5f) : phase);
}

Routine ArraySpawner::spawn_all() {
  if (!templateObject) co_await until([this] { return static_cast<bool>(templateObject); });
  for (int x = 0; x < xCount; ++x) {
    for (int y = 0; y < yCount; ++y) {
      for (int z = 0; z < zCount; ++z) {
        if (!spawnAtOnce) co_await end_of_frame();
        spawn(x, y, z);
      }
    }
  }
}

void ArraySpawner::spawn(int x, int y, int z) {
  Object* copy = templateObject.instantiate(transform().position() + cell_offset(x, y, z));
  // A failed copy leaves no gap in copies_, so an index there need not match a cell's number.
  if (!copy) return;
  copy->transform().set_parent(&transform(), true);
  copies_.emplace_back(copy);
}

}  // namespace ih
