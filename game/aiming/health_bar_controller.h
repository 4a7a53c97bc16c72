#pragma once
// health_bar_controller: scales a bar's foreground to a health value from 0 to 100, shrinking
// it toward its left end.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class health_bar_controller : public Component {
  IH_COMPONENT(health_bar_controller)

 public:
  Ref<Object> fg_object;

  /// Scale (c, 1, 1) and position (-1.5 (1 - c), 0, 0) with c = health / 100 within 0..1.
  void change_health(int health_value);

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
