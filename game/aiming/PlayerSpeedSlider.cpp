/*
 * The stored preference is the single source of the value: a slider change is written there first,
 * then set_value() reads it back, shows it and tells the motor. Enabling the panel takes the same
 * path.
 */
#include "game/aiming/PlayerSpeedSlider.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "game/kit/player/player_motor.h"
#include "game/settings/sensitivity_value.h"
#include "game/state/pref_keys.h"

namespace ih {

void PlayerSpeedSlider::bind(MessageTable& t) {
  t.on("OnSliderChange", &PlayerSpeedSlider::OnSliderChange);
  t.on(sensitivity_value::k_set_value, &PlayerSpeedSlider::set_value);
}

void PlayerSpeedSlider::on_enable() {
  sen_slider = Ref<Slider>(get_component<Slider>());
  set_value();
}

void PlayerSpeedSlider::set_value() {
  float value = k_default_value;
  if (Prefs::has(keys::PlayerSen)) {
    value = Prefs::get(keys::PlayerSen);
  } else {
    Prefs::set(keys::PlayerSen, value);
  }
  // Without notifying: showing the stored value is not a change by the player.
  if (Slider* s = sen_slider.get()) s->set_value_without_notify(value);
  // AdjustSpeed() is given no value, so the preference has to be stored before this call.
  if (PlayerMotor* walker = PlayerWalker.get()) walker->AdjustSpeed();
}

void PlayerSpeedSlider::OnSliderChange() {
  if (Slider* s = sen_slider.get()) Prefs::set(keys::PlayerSen, std::clamp(s->value(), 0.0f, 1.0f));
  set_value();
}

}  // namespace ih
