#pragma once
// enable_on_off: shows another object while this one is shown (an armory display's 3D model
// while the display is up), and hides it again when this one goes away.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class enable_on_off : public Component {
  IH_COMPONENT(enable_on_off)

 public:
  /// With this set the target is switched to `onOrOff` instead of on.
  bool IfLevelCOmplete = false;
  bool onOrOff = false;
  Ref<Object> Object_on_off;

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace ih
