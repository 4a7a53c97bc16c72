#pragma once
// ArraySpawner: fills a grid with copies of a template (a stack of crates, a row of
// sandbags): x by y by z copies, `spacing` apart, children of the spawner, one a frame or
// all at once. Positions follow the world's axes from the spawner's position; every copy
// stands unturned.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace ih {

class ArraySpawner : public Component {
  IH_COMPONENT(ArraySpawner)

 public:
  Prefab templateObject;  ///< waited for when not yet set
  int xCount = 0;
  int yCount = 0;
  int zCount = 0;
  Vec3 spacing{1, 1, 1};
  /// The grid starts half its size before the spawner instead of at it.
  bool centered = true;
  /// All copies in the first frame instead of one a frame.
  bool spawnAtOnce = false;
  /// Kept for the scene data: the game has no editor object list to hide the copies from.
  bool hideInHierarchy = true;

  /// Where the copy of cell (x, y, z) stands, relative to the spawner's position.
  Vec3 cell_offset(int x, int y, int z) const;
  /// The copies made so far, in the order they were made.
  const std::vector<Ref<Object>>& copies() const { return copies_; }

 protected:
  void start() override;

 private:
  Routine spawn_all();
  void spawn(int x, int y, int z);

  std::vector<Ref<Object>> copies_;
};

}  // namespace ih
