#pragma once
// The one place where SDL's keys, mouse buttons and gamepad buttons meet the engine's key
// codes. Keyboard keys map by scancode (the key's place on the board), so WASD stays under
// the left hand on every layout; a key SDL cannot place falls back to its keycode.
//
// Gamepad (SDL_GameController names):
//   A → JoystickButton0   B → JoystickButton1   X → JoystickButton2   Y → JoystickButton3
//   left shoulder → JoystickButton4   right shoulder → JoystickButton5
//   back → JoystickButton6   start → JoystickButton7
//   left trigger past half → JoystickButton8   right trigger past half → JoystickButton9
//   left stick click → JoystickButton10   right stick click → JoystickButton11
//   d-pad → JoystickDpadUp, JoystickDpadDown, JoystickDpadLeft, JoystickDpadRight
// The guide button presses no key. Mouse: left, right, middle → Mouse0..2, the side buttons
// → Mouse3, Mouse4; a wheel notch pulses WheelUp or WheelDown.
#include <SDL.h>

#include "engine/input/input.h"

namespace ih {

/// Engine key of an SDL keyboard key, KeyCode::None when the game has no use for it.
KeyCode key_from_sdl(SDL_Scancode scancode, SDL_Keycode keycode);
/// Mouse0 (left), Mouse1 (right), Mouse2 (middle), Mouse3 and Mouse4 (the side buttons).
KeyCode key_from_mouse_button(Uint8 button);
/// Joystick key of a gamepad button, None for the buttons left unmapped.
KeyCode key_from_controller_button(Uint8 button);

/// Joystick keys the triggers press once pulled past half way.
inline constexpr KeyCode k_left_trigger_key = KeyCode::JoystickButton8;
inline constexpr KeyCode k_right_trigger_key = KeyCode::JoystickButton9;

}  // namespace ih
