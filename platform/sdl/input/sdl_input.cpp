#include "platform/sdl/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "platform/sdl/input/key_map.h"

namespace ih {

namespace {

// Mouse look reads like a typical engine's: a tenth of a unit per pixel moved.
constexpr float k_mouse_axis_per_pixel = 0.1f;
// Sticks rest a little off centre; below this share of their travel the legacy
// "Horizontal"/"Vertical" axes read zero (the player's own dead zone applies to the raw ones).
constexpr float k_stick_dead_zone = 0.2f;
// A stick pushed past this share of its travel says the player holds the gamepad.
constexpr float k_stick_in_use = 0.5f;
// One rumble: a short, firm shake.
constexpr Uint16 k_rumble_low = 0x6000, k_rumble_high = 0xA000;
constexpr Uint32 k_rumble_ms = 180;
// A trigger pulled past half way counts as a pressed button.
constexpr float k_trigger_press = 0.5f;
// Until the window tells its shape, touches assume a landscape screen.
constexpr float k_default_aspect = 16.0f / 9.0f;

constexpr int64_t k_mouse_touch = INT64_MIN;  // the touch device id of mouse-as-touch

float normalized_axis(Sint16 value) {
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

/// Zero inside the dead zone, then rescaled so the stick still reaches ±1.
float dead_zoned(float v) {
  const float a = std::fabs(v);
  if (a <= k_stick_dead_zone) return 0.0f;
  return std::copysign(std::min(1.0f, (a - k_stick_dead_zone) / (1.0f - k_stick_dead_zone)), v);
}

float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

struct SdlInput::Impl {
  struct Finger {
    int64_t device = 0;
    int64_t finger = 0;
    int id = 0;
    // Lifted in the frame it went down: the touch shows Began now and Ended next frame.
    bool end_pending = false;
  };

  struct Pad {
    SDL_GameController* handle = nullptr;
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
    std::set<KeyCode> held;
  };

  SdlInputOptions options;
  bool relative = false;
  bool relative_applied = false;  // what SDL was last told
  bool relative_refused = false;
  float mouse_dx = 0, mouse_dy = 0;  // SDL pixels moved this frame (y down)
  float aspect = k_default_aspect;
  std::vector<Finger> fingers;
  std::map<SDL_JoystickID, Pad> pads;
  bool controllers_tried = false;
  bool controllers_ours = false;

  // ---- Keys shared by several pads -------------------------------------------------------
  bool held_by_other_pad(SDL_JoystickID self, KeyCode key) const {
    for (const auto& [id, pad] : pads) {
      if (id != self && pad.held.count(key)) return true;
    }
    return false;
  }
  void pad_key(SDL_JoystickID which, Pad& pad, KeyCode key, bool down, InputState& input) {
    if (key == KeyCode::None) return;
    if (down) {
      if (pad.held.insert(key).second) input.press(key);
    } else if (pad.held.erase(key) && !held_by_other_pad(which, key)) {
      input.release(key);
    }
  }

  // ---- Axes --------------------------------------------------------------------------------
  void update_axes(InputState& input) const {
    auto either = [&](KeyCode a, KeyCode b) { return input.get_key(a) || input.get_key(b); };
    const float key_h = (either(KeyCode::D, KeyCode::Right) ? 1.0f : 0.0f) -
                        (either(KeyCode::A, KeyCode::Left) ? 1.0f : 0.0f);
    const float key_v = (either(KeyCode::W, KeyCode::Up) ? 1.0f : 0.0f) -
                        (either(KeyCode::S, KeyCode::Down) ? 1.0f : 0.0f);
    const float dpad_h = (input.get_key(KeyCode::JoystickDpadRight) ? 1.0f : 0.0f) -
                         (input.get_key(KeyCode::JoystickDpadLeft) ? 1.0f : 0.0f);
    const float dpad_v = (input.get_key(KeyCode::JoystickDpadUp) ? 1.0f : 0.0f) -
                         (input.get_key(KeyCode::JoystickDpadDown) ? 1.0f : 0.0f);
    float move_x = 0, move_y = 0, look_x = 0, look_y = 0, fire = 0, aim = 0;
    for (const auto& [id, pad] : pads) {
      // SDL's sticks read positive downwards; the engine's axes are positive up.
      move_x = stronger(move_x, pad.axes[SDL_CONTROLLER_AXIS_LEFTX]);
      move_y = stronger(move_y, -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
      look_x = stronger(look_x, pad.axes[SDL_CONTROLLER_AXIS_RIGHTX]);
      look_y = stronger(look_y, -pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
      fire = std::max(fire, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
      aim = std::max(aim, pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    }
    // The fixed layout a scene's own components read: keys, d-pad and left stick.
    input.set_axis("Horizontal", std::clamp(key_h + dpad_h + dead_zoned(move_x), -1.0f, 1.0f));
    input.set_axis("Vertical", std::clamp(key_v + dpad_v + dead_zoned(move_y), -1.0f, 1.0f));
    // The raw sticks, for the player's own dead zone and look speed.
    input.set_axis("Move X", move_x);
    input.set_axis("Move Y", move_y);
    input.set_axis("Look X", look_x);
    input.set_axis("Look Y", look_y);
    input.set_axis("Mouse X", mouse_dx * k_mouse_axis_per_pixel);
    input.set_axis("Mouse Y", -mouse_dy * k_mouse_axis_per_pixel);
    input.set_axis("Fire", fire);
    input.set_axis("Aim", aim);
  }

  void rumble() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (auto& [id, pad] : pads) {
      if (pad.handle && SDL_GameControllerHasRumble(pad.handle)) {
        SDL_GameControllerRumble(pad.handle, k_rumble_low, k_rumble_high, k_rumble_ms);
      }
    }
  }

  // ---- Touches -----------------------------------------------------------------------------
  Finger* find_finger(int64_t device, int64_t finger) {
    for (Finger& f : fingers) {
      if (!f.end_pending && f.device == device && f.finger == finger) return &f;
    }
    return nullptr;
  }

  /// Smallest id neither held by a finger nor still shown by an ending touch.
  int free_finger_id(const InputState& input) const {
    for (int id = 0;; ++id) {
      const bool taken = std::any_of(fingers.begin(), fingers.end(),
                                     [&](const Finger& f) { return f.id == id; }) ||
                         std::any_of(input.touches().begin(), input.touches().end(),
                                     [&](const Touch& t) { return t.finger_id == id; });
      if (!taken) return id;
    }
  }

  static Touch* touch_of(std::vector<Touch>& touches, int id) {
    for (Touch& t : touches) {
      if (t.finger_id == id) return &t;
    }
    return nullptr;
  }

  void finger_down(int64_t device, int64_t finger, Vec2 position, InputState& input) {
    if (find_finger(device, finger)) {
      finger_moved(device, finger, position, input);  // a repeated down: nothing new began
      return;
    }
    const int id = free_finger_id(input);
    std::vector<Touch> touches = input.touches();
    touches.push_back(Touch{id, position, Vec2(0, 0), TouchPhase::Began});
    input.set_touches(std::move(touches));
    fingers.push_back(Finger{device, finger, id, false});
  }

  void finger_moved(int64_t device, int64_t finger, Vec2 position, InputState& input) {
    const Finger* f = find_finger(device, finger);
    if (!f) return;
    std::vector<Touch> touches = input.touches();
    Touch* t = touch_of(touches, f->id);
    if (!t) return;
    t->delta_position += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    input.set_touches(std::move(touches));
  }

  void finger_up(int64_t device, int64_t finger, Vec2 position, InputState& input) {
    Finger* f = find_finger(device, finger);
    if (!f) return;
    std::vector<Touch> touches = input.touches();
    Touch* t = touch_of(touches, f->id);
    if (t) {
      t->delta_position += position - t->position;
      t->position = position;
    }
    if (t && t->phase == TouchPhase::Began) {
      // A tap shorter than a frame still shows its press before its release.
      f->end_pending = true;
    } else {
      if (t) t->phase = TouchPhase::Ended;
      const int id = f->id;
      fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                   [&](const Finger& g) { return g.id == id; }),
                    fingers.end());
    }
    input.set_touches(std::move(touches));
  }

  void begin_touches(InputState& input) {
    std::vector<Touch> touches = input.touches();
    std::vector<Finger> kept;
    for (const Finger& f : fingers) {
      Touch* t = touch_of(touches, f.id);
      if (!t) continue;  // someone cleared the touches: forget the finger
      if (f.end_pending) {
        t->phase = TouchPhase::Ended;
        continue;
      }
      kept.push_back(f);
    }
    fingers = std::move(kept);
    input.set_touches(std::move(touches));
  }

  Vec2 touch_point(const SDL_TouchFingerEvent& e, int window_height) {
    if (e.windowID != 0 && SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) aspect = static_cast<float>(w) / static_cast<float>(h);
      }
    }
    // SDL's fingers are normalised with y down; the engine's points are pixels with y up.
    const float height = static_cast<float>(window_height);
    return Vec2(e.x * height * aspect, (1.0f - e.y) * height);
  }

  // ---- Gamepads ----------------------------------------------------------------------------
  void start_controllers() {
    controllers_tried = true;
    // Without a window there is no event pump, so pads would never report anything.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      controllers_ours = true;  // connected pads now arrive as CONTROLLERDEVICEADDED events
    } else {
      Log::warning(std::string("gamepads unavailable: ") + SDL_GetError());
    }
  }

  void controller_added(int device_index) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(device_index);
    if (!handle) {
      Log::warning(std::string("cannot open gamepad: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = pads[id];
    if (pad.handle == handle) {
      SDL_GameControllerClose(handle);  // told twice about one pad: keep a single reference
      return;
    }
    if (pad.handle) SDL_GameControllerClose(pad.handle);
    pad.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    Log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
  }

  void controller_removed(SDL_JoystickID which, InputState& input) {
    auto it = pads.find(which);
    if (it == pads.end()) return;
    Pad& pad = it->second;
    for (KeyCode key : std::set<KeyCode>(pad.held)) pad_key(which, pad, key, false, input);
    if (pad.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad.handle);
    pads.erase(it);
    Log::info("gamepad disconnected");
  }

  void controller_axis(const SDL_ControllerAxisEvent& e, InputState& input) {
    if (e.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    Pad& pad = pads[e.which];
    const float v = normalized_axis(e.value);
    pad.axes[e.axis] = v;
    if (std::fabs(v) > k_stick_in_use) input.set_last_device(InputDevice::Gamepad);
    if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
      pad_key(e.which, pad, k_left_trigger_key, v > k_trigger_press, input);
    } else if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      pad_key(e.which, pad, k_right_trigger_key, v > k_trigger_press, input);
    }
  }

  void controller_button(const SDL_ControllerButtonEvent& e, InputState& input) {
    Pad& pad = pads[e.which];
    const bool down = e.state == SDL_PRESSED;
    if (down) input.set_last_device(InputDevice::Gamepad);
    pad_key(e.which, pad, key_from_controller_button(e.button), down, input);
  }

  void close_controllers() {
    const bool live = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    for (auto& [id, pad] : pads) {
      if (pad.handle && live) SDL_GameControllerClose(pad.handle);
    }
    pads.clear();
    if (controllers_ours && live) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
};

SdlInput::SdlInput(SdlInputOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
}

SdlInput::~SdlInput() { impl_->close_controllers(); }

void SdlInput::rumble() { impl_->rumble(); }

void SdlInput::begin_frame(InputState& input) {
  Impl& s = *impl_;
  if (!s.controllers_tried) s.start_controllers();
  s.mouse_dx = 0;
  s.mouse_dy = 0;
  if (s.options.mouse_as_touch) input.set_touch_input(true);
  s.begin_touches(input);
  s.update_axes(input);
}

void SdlInput::handle_event(const SDL_Event& event, InputState& input, int window_height) {
  Impl& s = *impl_;
  // SDL's pixel rows count down from the top; the engine's count up from the bottom.
  auto flip = [&](int x, int y) {
    return Vec2(static_cast<float>(x), static_cast<float>(window_height - 1 - y));
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return;  // held keys repeat; only the first press is an edge
      const KeyCode key = key_from_sdl(event.key.keysym.scancode, event.key.keysym.sym);
      if (key == KeyCode::None) return;
      if (event.type == SDL_KEYDOWN) {
        input.press(key);
        input.set_last_device(InputDevice::KeyboardMouse);
      } else {
        input.release(key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      input.add_text(event.text.text);
      return;
    case SDL_MOUSEMOTION: {
      // Touch screens also send mouse events of their own; the touches already tell.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vec2 p = flip(event.motion.x, event.motion.y);
      input.set_mouse_position(p);
      if (!s.options.mouse_as_touch) input.set_last_device(InputDevice::KeyboardMouse);
      // Only a captured mouse looks: a free cursor points at controls.
      if (s.relative) {
        s.mouse_dx += static_cast<float>(event.motion.xrel);
        s.mouse_dy += static_cast<float>(event.motion.yrel);
      }
      if (s.options.mouse_as_touch) s.finger_moved(k_mouse_touch, 0, p, input);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 p = flip(event.button.x, event.button.y);
      input.set_mouse_position(p);
      const KeyCode key = key_from_mouse_button(event.button.button);
      if (key != KeyCode::None) {
        if (down) {
          input.press(key);
          if (!s.options.mouse_as_touch) input.set_last_device(InputDevice::KeyboardMouse);
        } else {
          input.release(key);
        }
      }
      if (s.options.mouse_as_touch && event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          input.set_last_device(InputDevice::Touch);
          s.finger_down(k_mouse_touch, 0, p, input);
        } else {
          s.finger_up(k_mouse_touch, 0, p, input);
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.add_mouse_scroll(Vec2(event.wheel.preciseX, event.wheel.preciseY) * sign);
      // A notch is a press of its own, so the wheel can be bound like a button.
      if (const int notch = event.wheel.y * static_cast<int>(sign); notch != 0) {
        input.pulse(notch > 0 ? KeyCode::WheelUp : KeyCode::WheelDown);
        input.set_last_device(InputDevice::KeyboardMouse);
      }
      return;
    }
    case SDL_FINGERDOWN:
      input.set_touch_input(true);  // a real touch screen: the touch controls show from now on
      input.set_last_device(InputDevice::Touch);
      s.finger_down(event.tfinger.touchId, event.tfinger.fingerId,
                    s.touch_point(event.tfinger, window_height), input);
      return;
    case SDL_FINGERMOTION:
      s.finger_moved(event.tfinger.touchId, event.tfinger.fingerId,
                     s.touch_point(event.tfinger, window_height), input);
      return;
    case SDL_FINGERUP:
      s.finger_up(event.tfinger.touchId, event.tfinger.fingerId,
                  s.touch_point(event.tfinger, window_height), input);
      return;
    case SDL_WINDOWEVENT:
      if ((event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           event.window.event == SDL_WINDOWEVENT_RESIZED) &&
          event.window.data1 > 0 && event.window.data2 > 0) {
        s.aspect = static_cast<float>(event.window.data1) / static_cast<float>(event.window.data2);
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
      s.controller_added(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      s.controller_removed(event.cdevice.which, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
      s.controller_axis(event.caxis, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      s.controller_button(event.cbutton, input);
      break;
    default:
      return;
  }
  s.update_axes(input);
}

void SdlInput::set_relative_mouse(bool relative) {
  Impl& s = *impl_;
  // A mouse acting as a finger is never captured: a finger has to see where it goes.
  s.relative = relative && !s.options.mouse_as_touch;
  relative = s.relative;
  // The window asks every frame; SDL is only told about changes, and a refusal is said once.
  if (relative == s.relative_applied || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  s.relative_applied = relative;
  if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0 && !s.relative_refused) {
    s.relative_refused = true;
    Log::warning(std::string("relative mouse mode unavailable: ") + SDL_GetError());
  }
}

bool SdlInput::relative_mouse() const { return impl_->relative; }

}  // namespace ih
