#pragma once
// What the on-screen prompts call the player's controls: the bound key's name after a key
// or a mouse button was used, the gamepad button's after a gamepad was, in his language.
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "game/controls/key_bindings.h"

namespace ih {

/// The prompt device: a touch counts as the keyboard (its own controls carry their labels).
bool prompts_for_gamepad(InputDevice device);

/// What the player reads for a key, in his language: a worded name translated ("Space",
/// "Left click", "D-pad up", "Mouse {0}" with its number); letters, digits, signs and the
/// names printed on a gamepad's buttons ("A", "LB", "Start") as they are. "" for none.
std::string key_name(KeyCode key);

/// The name of what does `action` ("H", "Wheel down", "D-pad up"); "-" when nothing does.
std::string action_prompt(const KeyBindings& bindings, PlayerAction action, InputDevice device);

/// `text` with every {word} replaced: an action's id by its prompt, {move} and {look} by
/// the four move keys ("WASD") or the sticks, a key's stored word ({Escape}) by its name.
/// Unknown words stay as they are.
std::string fill_prompts(std::string_view text, const KeyBindings& bindings, InputDevice device);

}  // namespace ih
