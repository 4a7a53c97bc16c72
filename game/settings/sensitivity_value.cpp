/*
 * Keeps the slider, the stored preference and the static value in GameManager in step; changes
 * from the slider are stored first and then go through set_value like a plain load.
 */
#include "game/settings/sensitivity_value.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih {

void sensitivity_value::bind(MessageTable& t) {
  t.on("on_slider_change", &sensitivity_value::on_slider_change);
  t.on(k_set_value, &sensitivity_value::set_value);
}

void sensitivity_value::on_enable() { set_value(); }

void sensitivity_value::start() { set_value(); }

void sensitivity_value::on_slider_change() {
  Slider* slider = sen_slider.get();
  if (!slider) return;
  // A slider at 0.25 stores 0.5; at 0 the clamp stores 0.1, which is then shown as 0.05.
  Prefs::set(keys::sen_value, std::clamp(slider->value() * 2.0f, k_min, k_max));
  set_value();
}

void sensitivity_value::set_value() {
  if (!Prefs::has(keys::sen_value)) Prefs::set(keys::sen_value, k_first_value);
  const float stored = Prefs::get(keys::sen_value);
  if (Slider* slider = sen_slider.get()) slider->set_value(stored * 0.5f);
  // The player's look reads twice this value.
  GameManager::SensitivityNew = stored;
}

}  // namespace ih
