#pragma once
// class_of_trans: a list of places (the objects whose transforms they are) that scene data
// hands around in one piece; it does nothing itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class class_of_trans : public Component {
  IH_COMPONENT(class_of_trans)

 public:
  std::vector<Ref<Object>> trasn;
};

}  // namespace ih
