/*
 * Turns key bindings and texts with {word} marks into the prompts shown to the player.
 * fill_prompts walks the text and hands each mark to move_keys, action_prompt or key_name, and the
 * last of these gives the translated label of a single key. The input device decides between
 * gamepad and keyboard wording.
 */
#include "game/controls/control_prompts.h"

#include <algorithm>
#include <cctype>

#include "engine/input/key_names.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

namespace {

// The prompt texts of this file, in one place for the translators.
constexpr std::string_view k_nothing = "-";
constexpr std::string_view k_left_stick = "left stick";
constexpr std::string_view k_right_stick = "right stick";
constexpr std::string_view k_mouse = "mouse";

std::string translated(std::string_view key) { return Language_Changer_Manager::translate(std::string(key)); }

/// The four move keys as one word when each is a single letter ("WASD"), else joined.
std::string move_keys(const KeyBindings& b) {
  // The order sets how the word reads: forward, left, back, right gives "WASD" on those keys.
  const PlayerAction order[] = {PlayerAction::MoveForward, PlayerAction::MoveLeft, PlayerAction::MoveBack,
                                PlayerAction::MoveRight};
  std::string letters, joined;
  bool single = true;
  for (PlayerAction a : order) {
    const std::string name = key_name(b.key(a, 0));
    const std::string part = name.empty() ? std::string(k_nothing) : name;
    // One longer name is enough to switch the whole result to the form joined with slashes,
    // because run-together names could not be told apart.
    single = single && part.size() == 1;
    letters += part;
    if (!joined.empty()) joined += "/";
    joined += part;
  }
  return single ? letters : joined;
}

}  // namespace

bool prompts_for_gamepad(InputDevice device) { return device == InputDevice::Gamepad; }

std::string key_name(KeyCode key) {
  const std::string label(key_label(key));
  // Relies on the order of KeyCode: gamepad keys before JoystickDpadUp keep their label
  // untranslated, while those from it on may be translated.
  const bool pad_button = is_gamepad_key(key) && key < KeyCode::JoystickDpadUp;
  if (pad_button || !shows_words(label)) return label;
  // A name that ends in a number ("Mouse 4", "Num 7"): each language puts the number where
  // its words want it.
  const size_t space = label.rfind(' ');
  const bool numbered = space != std::string::npos && space + 1 < label.size() &&
                        std::all_of(label.begin() + static_cast<long>(space) + 1, label.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
  // "Mouse 4" becomes the pattern "Mouse {0}" with "4" as its argument, so one translation serves
  // every number.
  if (numbered) return Language_Changer_Manager::compose(label.substr(0, space) + " {0}", {label.substr(space + 1)});
  return translated(label);
}

std::string action_prompt(const KeyBindings& bindings, PlayerAction action, InputDevice device) {
  if (prompts_for_gamepad(device)) {
    // The pad button comes from the action's fixed info, not from the bindings, which are read for
    // keyboard and mouse only.
    const KeyCode pad = action_info(action).pad_button;
    return pad == KeyCode::None ? std::string(k_nothing) : key_name(pad);
  }
  // The first bound key wins, so an empty first slot falls through to the next.
  for (KeyCode key : bindings.keys(action)) {
    if (key != KeyCode::None) return key_name(key);
  }
  return std::string(k_nothing);
}

std::string fill_prompts(std::string_view text, const KeyBindings& bindings, InputDevice device) {
  std::string out;
  const bool pad = prompts_for_gamepad(device);
  while (!text.empty()) {
    const size_t open = text.find('{');
    // A missing opening brace passes npos on to close, so the one test below covers both a text
    // without marks and a mark left open; the rest is then copied as it stands.
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text;
      break;
    }
    out += text.substr(0, open);
    // In "Hold {move} now" open is 5 and close is 10, so the word has 10 - 5 - 1 = 4 letters.
    const std::string_view word = text.substr(open + 1, close - open - 1);
    if (word == "move") {
      out += pad ? translated(k_left_stick) : move_keys(bindings);
    } else if (word == "look") {
      out += translated(pad ? k_right_stick : k_mouse);
    } else if (const auto action = action_from_id(word)) {
      out += action_prompt(bindings, *action, device);
    } else if (const auto key = key_from_id(word); key && *key != KeyCode::None) {
      out += key_name(*key);
    } else {
      // An unknown word stays in the text with its braces.
      out += text.substr(open, close - open + 1);
    }
    // Dropping everything through the closing brace moves the loop forward and keeps inserted text
    // from being searched for marks.
    text.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace ih
