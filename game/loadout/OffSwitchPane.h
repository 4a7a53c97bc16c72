#pragma once
// OffSwitchPane: a one-button helper that hides the panel it sits on.
#include "engine/core/component.h"

namespace ih {

class OffSwitchPane : public Component {
  IH_COMPONENT(OffSwitchPane)

 public:
  /// Switches its own object off.
  void OffThis();

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
