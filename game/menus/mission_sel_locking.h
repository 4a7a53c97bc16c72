#pragma once
// mission_sel_locking: the three-entry mission overview; a mission opens once
// "levels_unlocked" reaches its first level (missions of levels_in_mission levels).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace ih {

class mission_sel_locking : public Component {
  IH_COMPONENT(mission_sel_locking)

 public:
  /// Entries of the overview.
  static constexpr int k_entries = 3;
  static int levels_in_mission;  ///< levels per mission, 496

  std::vector<Ref<Object>> mission_unlocked;  ///< open looks, entries 0..2
  std::vector<Ref<Object>> mission_locked;    ///< locked looks, entries 0..2
  int levels_unlocked = 1;                    ///< copy of "levels_unlocked"

  static void reset_run_state();
  static void list_run_state(Engine& engine, StateListing& out);

 protected:
  void on_enable() override;
};

}  // namespace ih
