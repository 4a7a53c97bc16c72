#pragma once
// level_selection_locking: holds the buttons of a long level list (entry n is level n's
// button) so that the automatic scroll below it can find the newest level's button.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class level_selection_locking : public Component {
  IH_COMPONENT(level_selection_locking)

 public:
  std::vector<Ref<Object>> unlocked_levels;  ///< unlocked-look button of level n at entry n
  std::vector<Ref<Object>> locked_levels;    ///< locked-look button of level n at entry n
};

}  // namespace ih
