#pragma once
// Names of the engine's keys: the stable word a preference stores ("Space", "Mouse3",
// "JoystickDpadUp") and the short label a player reads on a prompt ("Space", "Mouse 4",
// "D-pad up").
#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace ih {

/// The stored word of a key ("None" for KeyCode::None).
std::string_view key_id(KeyCode key);
/// The key a stored word names; nothing for an unknown word.
std::optional<KeyCode> key_from_id(std::string_view id);
/// What a prompt shows for a key ("" for KeyCode::None).
std::string_view key_label(KeyCode key);

/// A button of a gamepad (JoystickButton0..11 and the d-pad).
bool is_gamepad_key(KeyCode key);
/// A mouse button or a wheel notch.
bool is_mouse_key(KeyCode key);

}  // namespace ih
