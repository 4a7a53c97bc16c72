/*
 * Keeps a slider, a stored preference and a run-wide volume in step. Moves are stored and then
 * loaded back through set_value, which also runs on enable and on start.
 */
#include "game/audio/volume_slider.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/settings/sensitivity_value.h"

namespace ih {

void VolumeSlider::bind(MessageTable& t) {
  t.on("on_slider_change", &VolumeSlider::on_slider_change);
  t.on(sensitivity_value::k_set_value, &VolumeSlider::set_value);
}

void VolumeSlider::on_enable() { set_value(); }

void VolumeSlider::start() { set_value(); }

void VolumeSlider::on_slider_change() {
  Slider* slider = sen_slider.get();
  if (!slider) return;
  Prefs::set(key_, std::clamp(slider->value(), 0.0f, 1.0f));
  set_value();
}

void VolumeSlider::set_value() {
  float value = k_first_value;
  if (Prefs::has(key_)) {
    value = Prefs::get(key_);
  } else {
    // The default is written back, so the key exists for other readers after the first load.
    Prefs::set(key_, value);
  }
  if (Slider* slider = sen_slider.get()) slider->set_value(value);
  // volume_ is a reference given by the derived class, so this changes the shared volume itself.
  volume_ = value;
}

}  // namespace ih
