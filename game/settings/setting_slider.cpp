/*
 * Ties a slider to one integer or float setting and prints slider values as text. Drags reach the
 * settings through moved, and changes made elsewhere come back through refresh when update sees a
 * new revision. The slider works in setting units divided by scale, so each crossing multiplies or
 * divides by it.
 */
#include "game/settings/setting_slider.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/state/player_settings.h"

namespace ih {

// One of int_key and float_key must be set before this call, as the name is read through it. With
// a scale of 0.01, a setting range of 0 to 1 becomes a slider range of 0 to 100 in whole steps.
void SettingSlider::attach(Slider& s) {
  slider = Ref<Slider>(s);
  const std::string_view name = int_key ? int_key->name : float_key->name;
  const auto [low, high] = PlayerSettings::range(name);
  s.set_whole_numbers(int_key != nullptr || scale != 1.0f);
  s.set_min_value(low / scale);
  s.set_max_value(high / scale);
  // The listener holds a Ref and checks it, so a slider that outlives this component does not call
  // into a destroyed object.
  Ref<SettingSlider> self(this);
  s.on_value_changed.add_listener([self](float v) {
    if (SettingSlider* me = self.get()) me->moved(v);
  });
  refresh();
}

void SettingSlider::moved(float value) {
  PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  if (int_key) settings.set(*int_key, static_cast<int>(std::lround(value * scale)));
  if (float_key) settings.set(*float_key, value * scale);
  // Recording the revision of its own write keeps update from refreshing the slider in answer to
  // it.
  revision_ = settings.revision();
}

void SettingSlider::refresh() {
  const PlayerSettings& settings = PlayerSettings::of(game_object().engine());
  revision_ = settings.revision();
  Slider* s = slider.get();
  if (!s) return;
  const float value = int_key ? static_cast<float>(settings.get(*int_key)) : settings.get(*float_key);
  // Set without notifying, or showing a value would run moved and write the setting back.
  s->set_value_without_notify(value / scale);
}

void SettingSlider::update() {
  if (PlayerSettings::of(game_object().engine()).revision() != revision_) refresh();
}

std::string SliderReadout::format_value(float shown, ReadoutFormat format) {
  char buffer[32];
  switch (format) {
    case ReadoutFormat::Degrees: std::snprintf(buffer, sizeof buffer, "%d°", static_cast<int>(std::lround(shown))); break;
    case ReadoutFormat::Times: std::snprintf(buffer, sizeof buffer, "%.2f×", shown); break;
    // Takes a fraction: 0.756 prints as 76 %.
    case ReadoutFormat::Percent: std::snprintf(buffer, sizeof buffer, "%d %%", static_cast<int>(std::lround(shown * 100))); break;
    case ReadoutFormat::Plain: std::snprintf(buffer, sizeof buffer, "%.2f", shown); break;
  }
  return buffer;
}

void SliderReadout::update() {
  const Slider* s = slider.get();
  Text* t = label.get();
  if (!s || !t) return;
  const std::string text = format_value(s->value() * scale, format);
  if (t->text != text) t->text = text;
}

}  // namespace ih
