#include "game/settings/key_binding_button.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/input/key_names.h"
#include "game/controls/control_prompts.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/controls/key_bindings.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/settings/settings_labels.h"
#include "game/ui/scene_refs.h"
#include "game/ui/ui_focus.h"

namespace ih {

namespace lb = settings_labels;

namespace {

/// The key pressed this frame for the wait: any key or mouse button, or the gamepad's B
/// (which cancels); the gamepad's other buttons keep their fixed jobs and are passed over.
bool any_bindable_pressed(const InputState& in, KeyCode& key) {
  for (int k = static_cast<int>(KeyCode::Escape); k <= static_cast<int>(KeyCode::JoystickDpadRight); ++k) {
    const KeyCode code = static_cast<KeyCode>(k);
    if (is_gamepad_key(code) && code != KeyCode::JoystickButton1) continue;
    if (in.get_key_down(code)) {
      key = code;
      return true;
    }
  }
  return false;
}

std::string action_name(PlayerAction a) {
  const TranslatedText name = lb::action_name(a);
  return Language_Changer_Manager::compose(name.key, name.values);
}

std::string say(std::string_view key, const std::vector<std::string>& values = {}) {
  return Language_Changer_Manager::compose(std::string(key), values);
}

}  // namespace

void KeyBindingButton::bind(MessageTable& t) {
  t.on("start_capture", &KeyBindingButton::start_capture);
}

void KeyBindingButton::hold_pointer(bool hold) {
  EventSystem* events = EventSystem::current();
  if (events) events->process_input = !hold;
  pointer_held_ = hold;
}

void KeyBindingButton::start_capture() {
  Engine& engine = game_object().engine();
  // One key waits at a time.
  for (KeyBindingButton* other : engine.find_objects_of_type<KeyBindingButton>()) {
    if (other != this && other->capturing_) other->stop_capture();
  }
  capturing_ = true;
  started_frame_ = engine.time().frame_count();
  UiFocus::of(engine).capture_keys(true, started_frame_);
  hold_pointer(true);
  ui::cue(play_fx::k_click);
  refresh();
}

void KeyBindingButton::stop_capture() {
  if (!capturing_) return;
  capturing_ = false;
  Engine& engine = game_object().engine();
  UiFocus::of(engine).capture_keys(false, engine.time().frame_count());
  refresh();
}

void KeyBindingButton::on_disable() {
  stop_capture();
  if (pointer_held_) hold_pointer(false);
}

void KeyBindingButton::take_key(KeyCode key) {
  Engine& engine = game_object().engine();
  KeyBindings& bindings = KeyBindings::of(engine);
  Text* line = notice.get();
  if (key == KeyCode::Escape || key == KeyCode::JoystickButton1) {
    stop_capture();
    return;
  }
  if (key == KeyCode::Backspace) key = KeyCode::None;
  const BindOutcome outcome = bindings.bind(action, slot, key);
  // The notice is written once, in the language of the moment; the screen clears it whenever
  // it is shown again, so a change of language never leaves it half translated.
  if (!outcome.bound) {
    if (line) line->text = say(lb::k_cannot_bind, {key_name(key)});
  } else if (outcome.displaced && line) {
    const std::string other = action_name(*outcome.displaced);
    line->text = outcome.displaced_now == KeyCode::None
                     ? say(lb::k_moved_nothing, {key_name(key), other})
                     : say(lb::k_moved, {key_name(key), other, key_name(outcome.displaced_now)});
  } else if (line) {
    line->text.clear();
  }
  stop_capture();
}

void KeyBindingButton::refresh() {
  const KeyBindings& bindings = KeyBindings::of(game_object().engine());
  revision_ = bindings.revision();
  Text* t = label.get();
  if (!t) return;
  if (capturing_) {
    t->text = say(lb::k_press_a_key);
    return;
  }
  const KeyCode key = bindings.key(action, slot);
  t->text = key == KeyCode::None ? std::string(lb::k_unbound) : key_name(key);
}

void KeyBindingButton::update() {
  Engine& engine = game_object().engine();
  if (capturing_) {
    // The press that started the wait is not the key chosen.
    KeyCode key = KeyCode::None;
    if (engine.time().frame_count() != started_frame_ && any_bindable_pressed(engine.input(), key)) take_key(key);
    return;
  }
  if (pointer_held_) {
    const InputState& in = engine.input();
    if (!in.get_key(KeyCode::Mouse0) && !in.get_key(KeyCode::Mouse1) && !in.get_key(KeyCode::Mouse2)) hold_pointer(false);
  }
  if (KeyBindings::of(engine).revision() != revision_) refresh();
}

}  // namespace ih
