#pragma once
// remove_parent: when it starts, takes its object out of its parent, keeping it where it stands in the
// world (something built on a moving part that must stay behind once placed).
#include "engine/core/component.h"

namespace ih {

class remove_parent : public Component {
  IH_COMPONENT(remove_parent)

 protected:
  void start() override;
};

}  // namespace ih
