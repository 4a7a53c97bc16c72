// The console's input commands: a script presses keys, gamepad buttons and mouse buttons and
// moves the mouse as a player would, so menus and missions can be played (and pictured) by
// keyboard, mouse or gamepad.
#include <string>

#include "app/console.h"
#include "app/number_text.h"
#include "app/word_reader.h"
#include "engine/engine.h"
#include "engine/input/key_names.h"

namespace ih {

namespace {

/// The key a word names ("Return", "JoystickButton0", "Mouse0"), or the error to print.
std::optional<KeyCode> key_word(const std::string& word, std::string& error) {
  const std::optional<KeyCode> key = key_from_id(word);
  if (!key || *key == KeyCode::None) error = "error: no key '" + word + "' (keys are named as Return, Space, A, Alpha1, Mouse0, WheelUp, JoystickButton0, JoystickDpadUp)";
  return key && *key != KeyCode::None ? key : std::nullopt;
}

/// What the key's press tells the prompts about the player's device.
void note_device(InputState& input, KeyCode key) {
  input.set_last_device(is_gamepad_key(key) ? InputDevice::Gamepad : InputDevice::KeyboardMouse);
}

/// The one key word a command takes; nothing for a malformed line (the usage is printed),
/// `error` set for a word that names no key.
std::optional<KeyCode> one_key(WordReader& words, std::string& error, bool& malformed) {
  const auto word = words.next();
  malformed = !word || !words.at_end();
  if (malformed) return std::nullopt;
  return key_word(*word, error);
}

}  // namespace

Console::Result Console::cmd_key(WordReader& words) {
  std::string error;
  bool malformed = false;
  const auto key = one_key(words, error, malformed);
  if (malformed) return std::nullopt;
  if (!key) return error;
  // Down for one frame, up in the next, as a quick tap.
  InputState& input = engine_.input();
  note_device(input, *key);
  input.press(*key);
  engine_.step_frame();
  input.release(*key);
  engine_.step_frame();
  return "frame " + std::to_string(engine_.time().frame_count());
}

Console::Result Console::cmd_press(WordReader& words) {
  std::string error;
  bool malformed = false;
  const auto key = one_key(words, error, malformed);
  if (malformed) return std::nullopt;
  if (!key) return error;
  note_device(engine_.input(), *key);
  engine_.input().press(*key);
  return "ok";
}

Console::Result Console::cmd_release(WordReader& words) {
  std::string error;
  bool malformed = false;
  const auto key = one_key(words, error, malformed);
  if (malformed) return std::nullopt;
  if (!key) return error;
  engine_.input().release(*key);
  return "ok";
}

Console::Result Console::cmd_mouse(WordReader& words) {
  const auto x = words.next();
  const auto y = words.next();
  if (!x || !y || !words.at_end()) return std::nullopt;
  const auto px = parse_float(*x);
  const auto py = parse_float(*y);
  if (!px || !py) return "error: mouse wants two numbers, screen pixels from the bottom left";
  engine_.input().set_mouse_position({*px, *py});
  engine_.input().set_last_device(InputDevice::KeyboardMouse);
  return "ok";
}

}  // namespace ih
