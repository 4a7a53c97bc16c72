/*
 * Keeps one tab index and makes the pages, the tab faces and the notice line agree with it:
 * clicks, shoulder buttons and enabling the panel all end in show_tab. A reset writes the shown
 * tab's keys through PlayerSettings, then handles what is stored elsewhere: look sensitivity,
 * volumes, the two switches and the key bindings. The sliders that load their own stored value are
 * told to reload last, once the new values are in place.
 */
#include "game/settings/settings_screen.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/controls/key_bindings.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/settings/sensitivity_value.h"
#include "game/settings/settings_labels.h"
#include "game/mission/GameManager.h"
#include "game/settings/sprite_switch.h"
#include "game/state/GameManager1.h"
#include "game/state/player_settings.h"
#include "game/ui/scene_refs.h"
#include "game/ui/ui_focus.h"
#include "game/ui/ui_style.h"

namespace ih {

namespace {

/// The settings of each tab that a reset puts back on their absent values.
struct TabKeys {
  // Two lists because integer and float keys are different types; they point at the key objects
  // and own nothing.
  std::vector<const keys::IntKey*> ints;
  std::vector<const keys::FloatKey*> floats;
};

// Controls has no keys here, so it gets empty lists and the loops in reset_tab do nothing for it.
// Look sensitivity and the music and sound volumes are not listed either, as reset_tab writes
// those itself.
TabKeys tab_keys(SettingsTab tab) {
  switch (tab) {
    case SettingsTab::View:
      return {{&keys::invert_look, &keys::head_bob, &keys::crosshair_style, &keys::crosshair_colour},
              {&keys::field_of_view, &keys::zoom_sensitivity}};
    case SettingsTab::Gamepad: return {{&keys::pad_vibration}, {&keys::pad_look_speed, &keys::pad_dead_zone}};
    case SettingsTab::Difficulty: return {{&keys::difficulty}, {}};
    case SettingsTab::Display:
      return {{&keys::window_mode, &keys::vsync, &keys::frame_rate_cap, &keys::quality_level, &keys::touch_overlay},
              {&keys::render_scale, &keys::hud_scale}};
    case SettingsTab::Audio: return {{&keys::subtitles}, {&keys::voice_value}};
    case SettingsTab::Controls: break;
  }
  return {};
}

// The first-start values of the settings the rest of the game writes (look and volumes).
constexpr float k_first_sensitivity = sensitivity_value::k_first_value;
constexpr float k_first_volume = 0.5f;

}  // namespace

// The builder's buttons send "show_tab" and "reset_tab" by these names, so a name changed here
// must change there too.
void SettingsScreen::bind(MessageTable& t) {
  t.on("show_tab", &SettingsScreen::show_tab);
  t.on("next_tab", &SettingsScreen::next_tab);
  t.on("previous_tab", &SettingsScreen::previous_tab);
  t.on("reset_tab", &SettingsScreen::reset_tab);
}

void SettingsScreen::on_enable() {
  // Showing the remembered tab again also clears a notice left from the last visit.
  show_tab(tab_);
  // The switches may have been pressed on another panel since this one was last shown.
  send_message(music_button.get(), sprite_switch::k_sprite_swap, {}, SendOptions::DontRequireReceiver);
  send_message(sound_button.get(), sprite_switch::k_sprite_swap2, {}, SendOptions::DontRequireReceiver);
}

void SettingsScreen::show_tab(int index) {
  // Wraps both ways. The added count is for negative indexes: previous from tab 0 gives -1, -1 % 6
  // is -1, plus 6 is 5, the last tab. Next from tab 5 gives 6, which becomes 0.
  tab_ = ((index % k_tab_count) + k_tab_count) % k_tab_count;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (Object* page = pages[i].get()) page->set_active(static_cast<int>(i) == tab_);
  }
  for (size_t i = 0; i < tab_faces.size(); ++i) {
    if (Image* face = tab_faces[i].get()) face->color = static_cast<int>(i) == tab_ ? ui_style::k_accent : ui_style::k_button;
  }
  if (Text* n = notice.get()) n->text.clear();
}

void SettingsScreen::next_tab() {
  ui::cue(play_fx::k_click);
  show_tab(tab_ + 1);
}

void SettingsScreen::previous_tab() {
  ui::cue(play_fx::k_click);
  show_tab(tab_ - 1);
}

void SettingsScreen::reset_audio() {
  // The switches go back on through their own buttons, so every screen's copy follows.
  if (Prefs::get(keys::Music) == "yes") {
    // A click flips the switch, so it may be sent only while the stored "yes" says the switch is
    // off; clicking one that is on would turn it off.
    if (Object* b = music_button.get()) b->get_component<Button>()->click();
  }
  if (Prefs::get(keys::Sound) == "yes") {
    if (Object* b = sound_button.get()) b->get_component<Button>()->click();
  }
  Prefs::set(keys::music_value, k_first_volume);
  Prefs::set(keys::sound_value, k_first_volume);
  // The stored volumes and these running copies are separate, so a reset has to write both.
  GameManager1::music_volume = GameManager1::sound_volume = k_first_volume;
}

void SettingsScreen::reset_tab() {
  Engine& engine = game_object().engine();
  const SettingsTab tab = static_cast<SettingsTab>(tab_);
  PlayerSettings& settings = PlayerSettings::of(engine);
  const TabKeys keys_of_tab = tab_keys(tab);
  for (const keys::IntKey* k : keys_of_tab.ints) settings.set(*k, k->absent);
  for (const keys::FloatKey* k : keys_of_tab.floats) settings.set(*k, k->absent);
  if (tab == SettingsTab::View) {
    Prefs::set(keys::sen_value, k_first_sensitivity);
    GameManager::SensitivityNew = k_first_sensitivity;
  }
  if (tab == SettingsTab::Controls) KeyBindings::of(engine).reset_to_defaults();
  if (tab == SettingsTab::Audio) reset_audio();
  // This must follow the writes above, or the sliders would load the old values again.
  for (const Ref<Object>& slider : stored_sliders) {
    send_message(slider.get(), sensitivity_value::k_set_value, {}, SendOptions::DontRequireReceiver);
  }
  ui::cue(play_fx::k_click);
  if (Text* n = notice.get()) {
    n->text = tab == SettingsTab::Controls ? Language_Changer_Manager::translate(std::string(settings_labels::k_controls_reset)) : "";
  }
}

void SettingsScreen::update() {
  Engine& engine = game_object().engine();
  const InputState& in = engine.input();
  // A press that something else has claimed in this frame must not turn the tab as well.
  if (UiFocus::of(engine).keys_captured(engine.time().frame_count())) return;
  if (in.get_key_down(KeyCode::JoystickButton4)) previous_tab();
  if (in.get_key_down(KeyCode::JoystickButton5)) next_tab();
}

}  // namespace ih
