#pragma once
// PlayerSpeedSlider: the pause panel's movement-speed slider. It shows and stores the walking
// speed setting "PlayerSen" (0..1) and has the player's motor recompute its speed.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class PlayerMotor;
class Slider;

class PlayerSpeedSlider : public Component {
  IH_COMPONENT(PlayerSpeedSlider)

 public:
  /// Shown and stored when "PlayerSen" was never set.
  static constexpr float k_default_value = 0.5f;

  Ref<Slider> sen_slider;
  Ref<PlayerMotor> PlayerWalker;

  /// The slider's value-changed event: stores the value (clamped to 0..1) and applies it.
  void OnSliderChange();
  /// Shows the stored value (storing the default when absent) and has the walker adjust.
  void set_value();

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
