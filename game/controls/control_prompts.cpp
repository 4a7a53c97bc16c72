#include "game/controls/control_prompts.h"

#include "engine/input/key_names.h"

namespace ih {

namespace {

// The prompt texts of this file, in one place for the translators.
constexpr std::string_view k_nothing = "-";
constexpr std::string_view k_left_stick = "left stick";
constexpr std::string_view k_right_stick = "right stick";
constexpr std::string_view k_mouse = "mouse";

/// The four move keys as one word when each is a single letter ("WASD"), else joined.
std::string move_keys(const KeyBindings& b) {
  const PlayerAction order[] = {PlayerAction::MoveForward, PlayerAction::MoveLeft, PlayerAction::MoveBack,
                                PlayerAction::MoveRight};
  std::string letters, joined;
  bool single = true;
  for (PlayerAction a : order) {
    const std::string_view label = key_label(b.key(a, 0));
    const std::string part = label.empty() ? std::string(k_nothing) : std::string(label);
    single = single && part.size() == 1;
    letters += part;
    if (!joined.empty()) joined += "/";
    joined += part;
  }
  return single ? letters : joined;
}

}  // namespace

bool prompts_for_gamepad(InputDevice device) { return device == InputDevice::Gamepad; }

std::string action_prompt(const KeyBindings& bindings, PlayerAction action, InputDevice device) {
  if (prompts_for_gamepad(device)) {
    const KeyCode pad = action_info(action).pad_button;
    return pad == KeyCode::None ? std::string(k_nothing) : std::string(key_label(pad));
  }
  for (KeyCode key : bindings.keys(action)) {
    if (key != KeyCode::None) return std::string(key_label(key));
  }
  return std::string(k_nothing);
}

std::string fill_prompts(std::string_view text, const KeyBindings& bindings, InputDevice device) {
  std::string out;
  const bool pad = prompts_for_gamepad(device);
  while (!text.empty()) {
    const size_t open = text.find('{');
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text;
      break;
    }
    out += text.substr(0, open);
    const std::string_view word = text.substr(open + 1, close - open - 1);
    if (word == "move") {
      out += pad ? std::string(k_left_stick) : move_keys(bindings);
    } else if (word == "look") {
      out += pad ? k_right_stick : k_mouse;
    } else if (const auto action = action_from_id(word)) {
      out += action_prompt(bindings, *action, device);
    } else {
      out += text.substr(open, close - open + 1);
    }
    text.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace ih
