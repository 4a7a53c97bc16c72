#pragma once
// sensitivity_value: the look-sensitivity slider of a settings panel. The slider's 0..1 shows
// half the stored sensitivity, which stays within 0.1..2.0 and is handed to the player's look
// (which turns at twice it).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Slider;

class sensitivity_value : public Component {
  IH_COMPONENT(sensitivity_value)

 public:
  /// Received (also by the volume and walk-speed sliders) from the settings screen: load the
  /// stored value again.
  static constexpr const char* k_set_value = "set_value";

  static constexpr float k_first_value = 1.0f;
  static constexpr float k_min = 0.1f;
  static constexpr float k_max = 2.0f;

  /// The slider, range 0 to 1.
  Ref<Slider> sen_slider;

  /// Stores twice the slider's value, clamped, and shows it again; bind the slider's
  /// value-changed event to it (message "on_slider_change").
  void on_slider_change();
  /// Loads (or first writes) "sen_value", shows it and applies it.
  void set_value();

 protected:
  void on_enable() override;
  void start() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
