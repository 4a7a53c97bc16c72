/*
 * Loads the stored sound volume into the slider and GameManager1::sound_volume; a slider move is
 * stored first and then loaded the same way, so all three agree.
 */
#include "game/audio/sound_value.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"

namespace ih {

void sound_value::bind(MessageTable& t) {
  t.on("on_slider_change", &sound_value::on_slider_change);
  t.on("set_value", &sound_value::set_value);
}

void sound_value::on_enable() { set_value(); }

void sound_value::start() { set_value(); }

void sound_value::on_slider_change() {
  Slider* slider = sen_slider.get();
  if (!slider) return;
  // The clamp keeps the stored volume in range whatever limits the slider has: 1.2 is stored as
  // 1.0.
  Prefs::set(keys::sound_value, std::clamp(slider->value(), 0.0f, 1.0f));
  set_value();
}

void sound_value::set_value() {
  float value = k_first_value;
  if (Prefs::has(keys::sound_value)) {
    value = Prefs::get(keys::sound_value);
  } else {
    // The default is stored too, so direct readers of the key see it.
    Prefs::set(keys::sound_value, value);
  }
  if (Slider* slider = sen_slider.get()) slider->set_value(value);
  GameManager1::sound_volume = value;
}

}  // namespace ih
