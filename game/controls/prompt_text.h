#pragma once
// PromptText: a label that names the player's controls, written with {action} words
// (fill_prompts) and shown again whenever a binding changes or the player picks up another
// device, so the keys or the gamepad buttons he uses are the ones he reads. A wording with
// words is a key of the language texts, translated before the controls are filled in.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace ih {

class Text;

/// Whether a wording says something besides its {controls} ("{med_kit}" alone does not):
/// then it is a key of the language texts.
bool prompt_has_words(const std::string& wording);

class PromptText : public Component {
  IH_COMPONENT(PromptText)

 public:
  /// The label it writes (the Text on its own object when left empty).
  Ref<Text> text;
  /// The wording for the keyboard and mouse, and for a gamepad (the keyboard one when empty).
  std::string keyboard;
  std::string gamepad;
  /// Names the gamepad's buttons whichever device was used last (the gamepad's own layout).
  bool always_gamepad = false;

  /// Puts a PromptText on the object of `label`.
  static PromptText& add(Text& label, std::string keyboard, std::string gamepad = {});

  /// Writes the label for the device used last (also when nothing changed).
  void refresh();

 protected:
  void on_enable() override { refresh(); }
  void update() override;

 private:
  /// The wording it shows after `device` was used, as written (the key of its translation).
  const std::string& wording(InputDevice device) const;

  int revision_ = -1;
  InputDevice device_ = InputDevice::KeyboardMouse;
};

}  // namespace ih
