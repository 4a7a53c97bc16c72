/*
 * Assembles the audio and sensitivity controls from the shared button, slider and text builders
 * and wires them up with messages. A switch button reports its click to the object the caller
 * names and leaves its look to sprite_switch. A slider reports to a setting component on its own
 * object, so it needs no outside receiver. build_audio_rows joins both kinds into two rows and
 * does the layout arithmetic.
 */
#include "game/settings/settings_widgets.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/audio/music_value.h"
#include "game/audio/sound_value.h"
#include "game/settings/sensitivity_value.h"
#include "game/settings/sprite_switch.h"
#include "game/ui/ui_builders.h"

namespace ih {

namespace {
constexpr Color k_on_color{0.20f, 0.58f, 0.30f, 0.95f};
constexpr Color k_off_color{0.72f, 0.16f, 0.14f, 0.95f};
constexpr Color k_button_color{0.16f, 0.22f, 0.30f, 0.92f};
}  // namespace

Button& build_switch_button(Engine& engine, const std::string& name, Transform& parent, Vec2 anchor,
                            Vec2 position, Vec2 size, const std::string& caption, Object& target,
                            const char* operation) {
  Button& button = ui_button(engine, name, parent, anchor, position, size, "", {}, k_button_color);
  Object& o = button.game_object();
  button.on_click.add_message_listener(target, operation, MessageArg(Ref<Object>(o)));
  Ref<Object> looks[2];
  for (int i = 0; i < 2; ++i) {
    const bool on = i == 0;
    RectTransform& look = ui_element(engine, on ? "On" : "Off", o.transform(), {0.5f, 0.5f}, {0, 0}, size);
    add_backing(look.game_object(), on ? k_on_color : k_off_color, false);
    RectTransform& label = ui_element(engine, "Label", look.transform(), {0.5f, 0.5f}, {0, 0}, size);
    // Each look carries its own full text, so swapping the looks changes the wording together with
    // the colour. A height of 84 gives 84 * 0.38 = 31.92, cut to font size 31.
    add_text(label.game_object(), caption + (on ? "  ON" : "  OFF"), static_cast<int>(size.y * 0.38f),
             TextAnchor::MiddleCenter, Color::white());
    looks[i] = Ref<Object>(look.game_object());
  }
  // The button is built showing On; sprite_switch::start then sets the look from the saved
  // switches.
  looks[1]->set_active(false);
  sprite_switch& look_switch = o.add_component<sprite_switch>();
  look_switch.On = looks[0];
  look_switch.Off = looks[1];
  return button;
}

namespace {

/// A 0..1 slider carrying the setting component T, which stores every move.
template <class T>
Slider& setting_slider(Engine& engine, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                       Vec2 size) {
  Slider& slider = ui_slider(engine, name, parent, anchor, position, size);
  T& value = slider.game_object().add_component<T>();
  // T must have a sen_slider field and answer "on_slider_change". The message goes to the slider's
  // own object because T was added there.
  value.sen_slider = Ref<Slider>(slider);
  slider.on_value_changed.add_message_listener(slider.game_object(), "on_slider_change");
  return slider;
}

}  // namespace

Slider& build_sensitivity_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  return setting_slider<sensitivity_value>(engine, "SensitivitySlider", parent, anchor, position, size);
}

void build_audio_rows(Engine& engine, Transform& card, float top, float width, Object& target) {
  constexpr Vec2 k_switch_size{300, 84};
  constexpr float k_row_step = 100;
  constexpr float k_gap = 60;
  constexpr float k_slider_height = 34;
  // With a width of 1000, left is -500, the slider is 1000 - 300 - 60 = 640 wide and its centre
  // lies at -500 + 300 + 60 + 320 = 180. The width must exceed 360, or nothing is left for the
  // slider.
  const float left = -width * 0.5f;
  const float slider_width = width - k_switch_size.x - k_gap;
  const float slider_x = left + k_switch_size.x + k_gap + slider_width * 0.5f;
  for (int row = 0; row < 2; ++row) {
    const bool music = row == 0;
    // A step of 100 with buttons 84 high leaves 16 between the rows.
    const float y = top - k_row_step * static_cast<float>(row);
    build_switch_button(engine, music ? "MusicButton" : "SoundButton", card, {0.5f, 1},
                        {left + k_switch_size.x * 0.5f, y}, k_switch_size, music ? "MUSIC" : "SOUND", target,
                        music ? "music_clicked" : "sound_clicked");
    // Elements hang from their top edge: the slider sits level with the button's middle.
    build_volume_slider(engine, card, {0.5f, 1}, {slider_x, y - (k_switch_size.y - k_slider_height) * 0.5f},
                        {slider_width, k_slider_height}, music);
  }
}

Slider& build_volume_slider(Engine& engine, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                            bool music) {
  return music ? setting_slider<music_value>(engine, "MusicVolumeSlider", parent, anchor, position, size)
               : setting_slider<sound_value>(engine, "SoundVolumeSlider", parent, anchor, position, size);
}

}  // namespace ih
