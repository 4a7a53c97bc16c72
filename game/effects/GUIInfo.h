#pragma once
// GUIInfo: writes a line of text on the screen through the immediate-mode GUI, under the
// lines written before it in the same frame (a development note, a build tag).
#include <string>

#include "engine/core/component.h"

namespace ih {

class GUIInfo : public Component {
  IH_COMPONENT(GUIInfo)

 public:
  std::string text;

 protected:
  void on_gui() override;
};

}  // namespace ih
