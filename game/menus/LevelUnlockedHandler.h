#pragma once
// LevelUnlockedHandler: sits on every level button, locked or unlocked; it knows the level an
// unlocked button starts and the label that shows the level's number.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Text;

class LevelUnlockedHandler : public Component {
  IH_COMPONENT(LevelUnlockedHandler)

 public:
  int MyLevel = 0;  ///< the level the button starts (unlocked buttons)
  Ref<Text> MyText; ///< the label with the level number

  /// Shows `level` on the label, if there is one.
  void show_number(int level);
};

}  // namespace ih
