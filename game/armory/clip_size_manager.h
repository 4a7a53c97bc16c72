#pragma once
// clip_size_manager: a row of bullet icons showing the clip-size level of game_data: icon k is
// shown while k is at most that level. It sits behind the display's clip-size bar_fill, which
// has just left the shown weapon's level there.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class clip_size_manager : public Component {
  IH_COMPONENT(clip_size_manager)

 public:
  std::vector<Ref<Object>> bullets;  ///< entry 0 never shown

  /// Shows the icons for game_data's clip-size level now.
  void show_bullets();

 protected:
  void start() override { show_bullets(); }
  void on_enable() override { show_bullets(); }
};

}  // namespace ih
