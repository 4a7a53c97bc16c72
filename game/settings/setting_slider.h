#pragma once
// SettingSlider: a slider for one of the player's number settings: it stores every move at
// once and follows the setting when it changes elsewhere (a reset). SliderReadout shows a
// slider's value on a label, as the player reads it ("91°", "1.25×", "80 %").
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/pref_keys.h"

namespace ih {

class Slider;
class Text;

class SettingSlider : public Component {
  IH_COMPONENT(SettingSlider)

 public:
  /// One of the two is set: the setting the slider moves.
  const keys::IntKey* int_key = nullptr;
  const keys::FloatKey* float_key = nullptr;
  /// The setting is the slider's value times this (a 50..100 slider for 0.5..1).
  float scale = 1.0f;
  Ref<Slider> slider;

  /// Puts the slider over the setting's range and binds it.
  void attach(Slider& s);

 protected:
  void on_enable() override { refresh(); }
  void update() override;

 private:
  void moved(float value);
  void refresh();
  int revision_ = -1;
};

enum class ReadoutFormat { Degrees, Times, Percent, Plain };

class SliderReadout : public Component {
  IH_COMPONENT(SliderReadout)

 public:
  Ref<Slider> slider;
  Ref<Text> label;
  ReadoutFormat format = ReadoutFormat::Plain;
  /// What the label shows is the slider's value times this.
  float scale = 1.0f;

  /// The label's text for a value.
  static std::string format_value(float shown, ReadoutFormat format);

 protected:
  void update() override;
};

}  // namespace ih
