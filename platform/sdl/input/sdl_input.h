#pragma once
// Maps SDL's keyboard, mouse, touch, gamepad and text events onto the engine's input model.
#include <memory>

union SDL_Event;

namespace ih {

class InputState;

struct SdlInputOptions {
  bool mouse_as_touch = false;  // --touch: the left mouse button acts as finger 0
};

class SdlInput {
 public:
  explicit SdlInput(SdlInputOptions options = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Called once per frame before the frame's events are handled.
  void begin_frame(InputState& input);
  /// Feeds one SDL event. `window_height` turns SDL's top-left pixels into the engine's
  /// bottom-left screen points.
  void handle_event(const SDL_Event& event, InputState& input, int window_height);
  /// Relative mouse look while playing; a free cursor in menus, and always with
  /// `mouse_as_touch`. Only a relative mouse turns the view.
  void set_relative_mouse(bool relative);
  bool relative_mouse() const;
  /// Shakes every connected gamepad that can rumble, once.
  void rumble();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ih
