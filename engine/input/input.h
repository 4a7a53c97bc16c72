#pragma once
// The input model: keys, mouse, touches and named axes as seen during one frame. A backend
// (a window, or a test's script) writes it before the frame's callbacks run.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace ih {

enum class KeyCode {
  None, Escape, Return, Space, Tab, Backspace, LeftShift, LeftControl, LeftAlt,
  Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, BackQuote,
  Mouse0, Mouse1, Mouse2,
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  // Keys a player may also bind.
  RightShift, RightControl, RightAlt, CapsLock,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
  Insert, Delete, Home, End, PageUp, PageDown,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  /// The mouse's side buttons (back, forward).
  Mouse3, Mouse4,
  /// One notch of the wheel: down and up again within one frame (InputState::pulse).
  WheelUp, WheelDown,
  /// Stick clicks and the d-pad of a gamepad.
  JoystickButton10, JoystickButton11,
  JoystickDpadUp, JoystickDpadDown, JoystickDpadLeft, JoystickDpadRight,
};

/// The kind of device the player used last: prompts name its keys or buttons.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  Vec2 position{0, 0};
  Vec2 delta_position{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  bool get_key(KeyCode key) const { return held_.count(key) > 0; }
  bool get_key_down(KeyCode key) const { return pressed_.count(key) > 0; }
  bool get_key_up(KeyCode key) const { return released_.count(key) > 0; }
  bool any_key() const { return !held_.empty(); }
  float get_axis(std::string_view name) const;

  const Vec2& mouse_position() const { return mouse_position_; }
  const Vec2& mouse_scroll() const { return mouse_scroll_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& get_touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  /// Text typed this frame (console and text fields).
  const std::string& input_string() const { return text_; }
  /// The game asks for the mouse to be captured for looking (hidden cursor, relative motion)
  /// while it plays, and released in menus; a window backend applies it.
  bool cursor_locked() const { return cursor_locked_; }
  void set_cursor_locked(bool locked) { cursor_locked_ = locked; }
  /// The player plays by touch: the mouse acts as a finger (--touch) or a real finger has
  /// touched the screen. The on-screen touch controls show only then; it stays set once set.
  bool touch_input() const { return touch_input_; }
  void set_touch_input(bool touch) { touch_input_ = touch; }
  /// The device of the last press or motion (the backend tells; a script may too).
  InputDevice last_device() const { return last_device_; }
  void set_last_device(InputDevice device) { last_device_ = device; }

  // Writers: the backend or a test.
  void press(KeyCode key);
  void release(KeyCode key);
  /// Down and held this frame, up again in the next (a wheel notch).
  void pulse(KeyCode key);
  void set_axis(std::string_view name, float value) { axes_[std::string(name)] = value; }
  void set_mouse_position(Vec2 p) { mouse_position_ = p; }
  void add_mouse_scroll(Vec2 d) { mouse_scroll_ += d; }
  void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void add_text(std::string_view text) { text_ += text; }
  /// Called after a frame: pressed/released edges, scroll and text last one frame.
  void end_frame();

 private:
  std::unordered_set<KeyCode> held_, pressed_, released_, pulsed_;
  std::unordered_map<std::string, float> axes_;
  Vec2 mouse_position_{0, 0};
  Vec2 mouse_scroll_{0, 0};
  std::vector<Touch> touches_;
  std::string text_;
  bool cursor_locked_ = false;
  bool touch_input_ = false;
  InputDevice last_device_ = InputDevice::KeyboardMouse;
};

/// Façade over the current engine's input.
struct Input {
  static bool get_key(KeyCode key);
  static bool get_key_down(KeyCode key);
  static bool get_key_up(KeyCode key);
  static float get_axis(std::string_view name);
  static Vec2 mouse_position();
  static int touch_count();
  static Touch get_touch(int index);
};

}  // namespace ih
