#pragma once
// PromptText: a label that names the player's controls, written with {action} words
// (fill_prompts) and shown again whenever a binding changes or the player picks up another
// device, so the keys or the gamepad buttons he uses are the ones he reads.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace ih {

class Text;

class PromptText : public Component {
  IH_COMPONENT(PromptText)

 public:
  /// The label it writes (the Text on its own object when left empty).
  Ref<Text> text;
  /// The wording for the keyboard and mouse, and for a gamepad (the keyboard one when empty).
  std::string keyboard;
  std::string gamepad;

  /// Puts a PromptText on the object of `label`.
  static PromptText& add(Text& label, std::string keyboard, std::string gamepad = {});

  /// Writes the label for the device used last (also when nothing changed).
  void refresh();

 protected:
  void on_enable() override { refresh(); }
  void update() override;

 private:
  int revision_ = -1;
  InputDevice device_ = InputDevice::KeyboardMouse;
};

}  // namespace ih
