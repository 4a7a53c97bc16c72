/*
 * Translates raw SDL key, mouse button and gamepad button values into KeyCode by scanning constant
 * tables from the top and returning the first match. SdlInput passes the values of its events
 * through these lookups, and a KeyCode::None result makes it press and release nothing. The
 * functions keep no state, so a press and its release give the same key as long as SDL reports the
 * same values for both. Supporting another key or button takes a new table row, not new code.
 */
#include "platform/sdl/input/key_map.h"

#include <utility>

namespace ih {

namespace {

// One row ties a physical place (scancode) and a layout-dependent symbol (keycode) to one engine
// key. Several rows may share a key, as Return and keypad Enter do, but a scancode should appear
// once, since a later duplicate would never be reached.
struct KeyEntry {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  KeyCode key;
};

// Every keyboard key the game knows. The keycode column serves keys whose scancode SDL
// reports as unknown (some virtual keyboards send keycodes only).
constexpr KeyEntry k_keys[] = {
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
    // The platform's back key (Android's, a browser's) is the game's Escape too.
    {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_SPACE, SDLK_SPACE, KeyCode::Space},
    {SDL_SCANCODE_TAB, SDLK_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_LALT, SDLK_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_UP, SDLK_UP, KeyCode::Up},
    {SDL_SCANCODE_DOWN, SDLK_DOWN, KeyCode::Down},
    {SDL_SCANCODE_LEFT, SDLK_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_A, SDLK_a, KeyCode::A},
    {SDL_SCANCODE_B, SDLK_b, KeyCode::B},
    {SDL_SCANCODE_C, SDLK_c, KeyCode::C},
    {SDL_SCANCODE_D, SDLK_d, KeyCode::D},
    {SDL_SCANCODE_E, SDLK_e, KeyCode::E},
    {SDL_SCANCODE_F, SDLK_f, KeyCode::F},
    {SDL_SCANCODE_G, SDLK_g, KeyCode::G},
    {SDL_SCANCODE_H, SDLK_h, KeyCode::H},
    {SDL_SCANCODE_I, SDLK_i, KeyCode::I},
    {SDL_SCANCODE_J, SDLK_j, KeyCode::J},
    {SDL_SCANCODE_K, SDLK_k, KeyCode::K},
    {SDL_SCANCODE_L, SDLK_l, KeyCode::L},
    {SDL_SCANCODE_M, SDLK_m, KeyCode::M},
    {SDL_SCANCODE_N, SDLK_n, KeyCode::N},
    {SDL_SCANCODE_O, SDLK_o, KeyCode::O},
    {SDL_SCANCODE_P, SDLK_p, KeyCode::P},
    {SDL_SCANCODE_Q, SDLK_q, KeyCode::Q},
    {SDL_SCANCODE_R, SDLK_r, KeyCode::R},
    {SDL_SCANCODE_S, SDLK_s, KeyCode::S},
    {SDL_SCANCODE_T, SDLK_t, KeyCode::T},
    {SDL_SCANCODE_U, SDLK_u, KeyCode::U},
    {SDL_SCANCODE_V, SDLK_v, KeyCode::V},
    {SDL_SCANCODE_W, SDLK_w, KeyCode::W},
    {SDL_SCANCODE_X, SDLK_x, KeyCode::X},
    {SDL_SCANCODE_Y, SDLK_y, KeyCode::Y},
    {SDL_SCANCODE_Z, SDLK_z, KeyCode::Z},
    {SDL_SCANCODE_0, SDLK_0, KeyCode::Alpha0},
    {SDL_SCANCODE_1, SDLK_1, KeyCode::Alpha1},
    {SDL_SCANCODE_2, SDLK_2, KeyCode::Alpha2},
    {SDL_SCANCODE_3, SDLK_3, KeyCode::Alpha3},
    {SDL_SCANCODE_4, SDLK_4, KeyCode::Alpha4},
    {SDL_SCANCODE_5, SDLK_5, KeyCode::Alpha5},
    {SDL_SCANCODE_6, SDLK_6, KeyCode::Alpha6},
    {SDL_SCANCODE_7, SDLK_7, KeyCode::Alpha7},
    {SDL_SCANCODE_8, SDLK_8, KeyCode::Alpha8},
    {SDL_SCANCODE_9, SDLK_9, KeyCode::Alpha9},
    {SDL_SCANCODE_F1, SDLK_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, SDLK_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, SDLK_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, SDLK_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, SDLK_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, SDLK_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, SDLK_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, SDLK_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, SDLK_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, SDLK_F10, KeyCode::F10},
    {SDL_SCANCODE_F11, SDLK_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, SDLK_F12, KeyCode::F12},
    {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_RCTRL, SDLK_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_RALT, SDLK_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_MINUS, SDLK_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, SDLK_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, SDLK_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, SDLK_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_DELETE, SDLK_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, SDLK_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, SDLK_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_KP_0, SDLK_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_1, SDLK_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, SDLK_KP_2, KeyCode::Keypad2},
    {SDL_SCANCODE_KP_3, SDLK_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, SDLK_KP_4, KeyCode::Keypad4},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, SDLK_KP_6, KeyCode::Keypad6},
    {SDL_SCANCODE_KP_7, SDLK_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, KeyCode::Keypad8},
    {SDL_SCANCODE_KP_9, SDLK_KP_9, KeyCode::Keypad9},
};

// A table is needed because the two numberings differ: SDL counts left, middle, right as 1, 2, 3,
// while the engine puts right before middle. SDL's button 3 therefore becomes Mouse1 and its
// button 2 becomes Mouse2.
constexpr std::pair<Uint8, KeyCode> k_mouse_buttons[] = {
    {SDL_BUTTON_LEFT, KeyCode::Mouse0},
    {SDL_BUTTON_RIGHT, KeyCode::Mouse1},
    {SDL_BUTTON_MIDDLE, KeyCode::Mouse2},
    {SDL_BUTTON_X1, KeyCode::Mouse3},
    {SDL_BUTTON_X2, KeyCode::Mouse4},
};

// The engine's order is not SDL's either: SDL numbers the left shoulder 9, and here it becomes
// JoystickButton4. The jump from JoystickButton7 to JoystickButton10 leaves room for the triggers,
// which SDL reports as axes; the axis handler presses their keys through k_left_trigger_key and
// k_right_trigger_key.
constexpr std::pair<SDL_GameControllerButton, KeyCode> k_controller_buttons[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::JoystickButton4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::JoystickButton5},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::JoystickButton6},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::JoystickButton10},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KeyCode::JoystickButton11},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::JoystickDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::JoystickDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::JoystickDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::JoystickDpadRight},
};

}  // namespace

// The scancode decides whenever SDL supplies one, and the keycode is then ignored. On a French
// AZERTY board the key in the W position arrives with scancode W and keycode z, and the result is
// KeyCode::W.
KeyCode key_from_sdl(SDL_Scancode scancode, SDL_Keycode keycode) {
  if (scancode != SDL_SCANCODE_UNKNOWN) {
    for (const KeyEntry& e : k_keys) {
      if (e.scancode == scancode) return e.key;
    }
    // A known place without a row ends the search here. Going on to the keycodes would let an
    // unlisted key act as a listed one whenever the layout gives both the same symbol.
    return KeyCode::None;
  }
  // Reached only for an unknown scancode. No row holds SDLK_UNKNOWN, so an event that carries
  // neither value also ends as None.
  for (const KeyEntry& e : k_keys) {
    if (e.keycode == keycode) return e.key;
  }
  return KeyCode::None;
}

// Buttons beyond the two side ones give None; the caller still updates the mouse position for such
// a click but presses no key.
KeyCode key_from_mouse_button(Uint8 button) {
  for (const auto& [sdl, key] : k_mouse_buttons) {
    if (sdl == button) return key;
  }
  return KeyCode::None;
}

// The guide button has no row and so gives None, which pad_key() drops before it touches the pad's
// held keys. Pressing it still marks the gamepad as the last used device, because the caller does
// that before the lookup.
KeyCode key_from_controller_button(Uint8 button) {
  for (const auto& [sdl, key] : k_controller_buttons) {
    if (sdl == button) return key;
  }
  return KeyCode::None;
}

}  // namespace ih
