/*
 * Loads the stored music volume into the slider and GameManager1::music_volume; a slider move is
 * stored first and then loaded the same way, so all three agree.
 */
#include "game/audio/music_value.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"

namespace ih {

void music_value::bind(MessageTable& t) {
  t.on("on_slider_change", &music_value::on_slider_change);
  t.on("set_value", &music_value::set_value);
}

void music_value::on_enable() { set_value(); }

void music_value::start() { set_value(); }

void music_value::on_slider_change() {
  Slider* slider = sen_slider.get();
  if (!slider) return;
  Prefs::set(keys::music_value, std::clamp(slider->value(), 0.0f, 1.0f));
  set_value();
}

void music_value::set_value() {
  float value = k_first_value;
  if (Prefs::has(keys::music_value)) {
    value = Prefs::get(keys::music_value);
  } else {
    // Storing the default lets code that reads the key directly, such as music_sound_on_off, find
    // the same value.
    Prefs::set(keys::music_value, value);
  }
  if (Slider* slider = sen_slider.get()) slider->set_value(value);
  GameManager1::music_volume = value;
}

}  // namespace ih
