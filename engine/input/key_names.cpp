/*
 * Translates key codes into stored words and prompt labels, and stored words back into key codes,
 * by scanning one constant table. key_id and key_label share the find helper, while key_from_id
 * scans the same rows by word. The two range tests at the end do not consult the table; they
 * depend on the order of the KeyCode enumerators. The views handed out point at string literals,
 * so they stay valid for the whole run and callers need not copy them.
 */
#include "engine/input/key_names.h"

namespace ih {

namespace {

// One row of the table. Both scans stop at the first match, so a key or an id entered twice would
// leave the later row unreachable.
struct KeyName {
  KeyCode key;
  // Matched exactly by key_from_id, so renaming one makes preferences saved with the old word
  // unreadable.
  std::string_view id;
  // For display only and not unique: KeyCode::A and JoystickButton0 both show "A", so a label
  // cannot be turned back into a key.
  std::string_view label;
};

// Every key with its stored word and its label. Gamepad labels follow the common layout
// (A at the bottom, B on the right).
constexpr KeyName k_names[] = {
    {KeyCode::None, "None", ""},
    {KeyCode::Escape, "Escape", "Esc"},
    {KeyCode::Return, "Return", "Enter"},
    {KeyCode::Space, "Space", "Space"},
    {KeyCode::Tab, "Tab", "Tab"},
    {KeyCode::Backspace, "Backspace", "Backspace"},
    {KeyCode::LeftShift, "LeftShift", "Shift"},
    {KeyCode::LeftControl, "LeftControl", "Ctrl"},
    {KeyCode::LeftAlt, "LeftAlt", "Alt"},
    {KeyCode::Up, "Up", "Up"},
    {KeyCode::Down, "Down", "Down"},
    {KeyCode::Left, "Left", "Left"},
    {KeyCode::Right, "Right", "Right"},
    {KeyCode::A, "A", "A"}, {KeyCode::B, "B", "B"}, {KeyCode::C, "C", "C"}, {KeyCode::D, "D", "D"},
    {KeyCode::E, "E", "E"}, {KeyCode::F, "F", "F"}, {KeyCode::G, "G", "G"}, {KeyCode::H, "H", "H"},
    {KeyCode::I, "I", "I"}, {KeyCode::J, "J", "J"}, {KeyCode::K, "K", "K"}, {KeyCode::L, "L", "L"},
    {KeyCode::M, "M", "M"}, {KeyCode::N, "N", "N"}, {KeyCode::O, "O", "O"}, {KeyCode::P, "P", "P"},
    {KeyCode::Q, "Q", "Q"}, {KeyCode::R, "R", "R"}, {KeyCode::S, "S", "S"}, {KeyCode::T, "T", "T"},
    {KeyCode::U, "U", "U"}, {KeyCode::V, "V", "V"}, {KeyCode::W, "W", "W"}, {KeyCode::X, "X", "X"},
    {KeyCode::Y, "Y", "Y"}, {KeyCode::Z, "Z", "Z"},
    {KeyCode::Alpha0, "Alpha0", "0"}, {KeyCode::Alpha1, "Alpha1", "1"}, {KeyCode::Alpha2, "Alpha2", "2"},
    {KeyCode::Alpha3, "Alpha3", "3"}, {KeyCode::Alpha4, "Alpha4", "4"}, {KeyCode::Alpha5, "Alpha5", "5"},
    {KeyCode::Alpha6, "Alpha6", "6"}, {KeyCode::Alpha7, "Alpha7", "7"}, {KeyCode::Alpha8, "Alpha8", "8"},
    {KeyCode::Alpha9, "Alpha9", "9"},
    {KeyCode::F1, "F1", "F1"}, {KeyCode::F2, "F2", "F2"}, {KeyCode::F3, "F3", "F3"}, {KeyCode::F4, "F4", "F4"},
    {KeyCode::F5, "F5", "F5"}, {KeyCode::F6, "F6", "F6"}, {KeyCode::F7, "F7", "F7"}, {KeyCode::F8, "F8", "F8"},
    {KeyCode::F9, "F9", "F9"}, {KeyCode::F10, "F10", "F10"}, {KeyCode::F11, "F11", "F11"},
    {KeyCode::F12, "F12", "F12"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::Mouse0, "Mouse0", "Left click"},
    {KeyCode::Mouse1, "Mouse1", "Right click"},
    {KeyCode::Mouse2, "Mouse2", "Middle click"},
    {KeyCode::JoystickButton0, "JoystickButton0", "A"},
    {KeyCode::JoystickButton1, "JoystickButton1", "B"},
    {KeyCode::JoystickButton2, "JoystickButton2", "X"},
    {KeyCode::JoystickButton3, "JoystickButton3", "Y"},
    {KeyCode::JoystickButton4, "JoystickButton4", "LB"},
    {KeyCode::JoystickButton5, "JoystickButton5", "RB"},
    {KeyCode::JoystickButton6, "JoystickButton6", "Back"},
    {KeyCode::JoystickButton7, "JoystickButton7", "Start"},
    {KeyCode::JoystickButton8, "JoystickButton8", "LT"},
    {KeyCode::JoystickButton9, "JoystickButton9", "RT"},
    {KeyCode::RightShift, "RightShift", "Right Shift"},
    {KeyCode::RightControl, "RightControl", "Right Ctrl"},
    {KeyCode::RightAlt, "RightAlt", "Right Alt"},
    {KeyCode::CapsLock, "CapsLock", "Caps Lock"},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Insert, "Insert", "Insert"},
    {KeyCode::Delete, "Delete", "Delete"},
    {KeyCode::Home, "Home", "Home"},
    {KeyCode::End, "End", "End"},
    {KeyCode::PageUp, "PageUp", "Page Up"},
    {KeyCode::PageDown, "PageDown", "Page Down"},
    {KeyCode::Keypad0, "Keypad0", "Num 0"}, {KeyCode::Keypad1, "Keypad1", "Num 1"},
    {KeyCode::Keypad2, "Keypad2", "Num 2"}, {KeyCode::Keypad3, "Keypad3", "Num 3"},
    {KeyCode::Keypad4, "Keypad4", "Num 4"}, {KeyCode::Keypad5, "Keypad5", "Num 5"},
    {KeyCode::Keypad6, "Keypad6", "Num 6"}, {KeyCode::Keypad7, "Keypad7", "Num 7"},
    {KeyCode::Keypad8, "Keypad8", "Num 8"}, {KeyCode::Keypad9, "Keypad9", "Num 9"},
    {KeyCode::Mouse3, "Mouse3", "Mouse 4"},
    {KeyCode::Mouse4, "Mouse4", "Mouse 5"},
    {KeyCode::WheelUp, "WheelUp", "Wheel up"},
    {KeyCode::WheelDown, "WheelDown", "Wheel down"},
    {KeyCode::JoystickButton10, "JoystickButton10", "LS"},
    {KeyCode::JoystickButton11, "JoystickButton11", "RS"},
    {KeyCode::JoystickDpadUp, "JoystickDpadUp", "D-pad up"},
    {KeyCode::JoystickDpadDown, "JoystickDpadDown", "D-pad down"},
    {KeyCode::JoystickDpadLeft, "JoystickDpadLeft", "D-pad left"},
    {KeyCode::JoystickDpadRight, "JoystickDpadRight", "D-pad right"},
};

// Linear scan that returns a pointer into the static table, or null for a key without a row. Both
// callers test for null and supply their own fallback.
const KeyName* find(KeyCode key) {
  for (const KeyName& n : k_names) {
    if (n.key == key) return &n;
  }
  return nullptr;
}

}  // namespace

std::string_view key_id(KeyCode key) {
  const KeyName* n = find(key);
  // A key without a row is stored as "None", so reading that word back gives KeyCode::None and not
  // the original key.
  return n ? n->id : "None";
}

// The comparison is exact and case-sensitive: "Escape" is found, while "escape" and the label
// "Esc" are not. The word "None" is a successful lookup holding KeyCode::None, so callers must
// test the optional itself to tell it from an unknown word.
std::optional<KeyCode> key_from_id(std::string_view id) {
  for (const KeyName& n : k_names) {
    if (n.id == id) return n.key;
  }
  return std::nullopt;
}

std::string_view key_label(KeyCode key) {
  const KeyName* n = find(key);
  return n ? n->label : "";
}

// The buttons are tested as two runs, so a code lying between JoystickButton9 and JoystickButton10
// does not count as a gamepad key. A gamepad key added to the enum outside both runs would answer
// false here even with a row in the table.
bool is_gamepad_key(KeyCode key) {
  return (key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton9) ||
         (key >= KeyCode::JoystickButton10 && key <= KeyCode::JoystickDpadRight);
}

bool is_mouse_key(KeyCode key) {
  // The wheel directions are covered by the second run, which relies on WheelDown being its last
  // enumerator.
  return (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) ||
         (key >= KeyCode::Mouse3 && key <= KeyCode::WheelDown);
}

}  // namespace ih
