#pragma once
// sound_value: the sound volume slider of a settings panel. It shows the stored "sound_value" (0.5 when
// absent, which it then writes) and mirrors it in GameManager1.sound_volume.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Slider;

class sound_value : public Component {
  IH_COMPONENT(sound_value)

 public:
  static constexpr float k_first_value = 0.5f;

  /// The slider, range 0 to 1.
  Ref<Slider> sen_slider;

  /// Stores the slider's value (clamped to 0..1), then shows it again; bind the slider's
  /// value-changed event to it (message "on_slider_change").
  void on_slider_change();
  /// Loads the stored value into the slider and the run-wide volume.
  void set_value();

 protected:
  void on_enable() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
