#pragma once
// music_value: the music volume slider of a settings panel. It shows the stored "music_value" (0.5 when
// absent, which it then writes) and mirrors it in GameManager1.music_volume.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Slider;

class music_value : public Component {
  IH_COMPONENT(music_value)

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
