#pragma once
// RandomEffect: makes another object flicker: each frame it shows the object with a chance of
// about one in ten and hides it otherwise (a faulty lamp, sparks of a broken cable).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class RandomEffect : public Component {
  IH_COMPONENT(RandomEffect)

 public:
  Ref<Object> Obj;

  /// The highest of the draws 1..99 that shows the object.
  static constexpr int k_shown_up_to = 10;

 protected:
  void update() override;
};

}  // namespace ih
