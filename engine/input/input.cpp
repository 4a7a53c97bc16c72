/*
 * Turns the writers' key changes into held state plus one-frame edges, which end_frame expires
 * while axes and mouse position persist. The static Input calls read whichever engine is current
 * at that moment.
 */
#include "engine/input/input.h"

#include "engine/engine.h"

namespace ih {

float InputState::get_axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second;
}

// Only a key not already held gains a down edge, so repeated presses during a hold add none.
void InputState::press(KeyCode key) {
  if (held_.insert(key).second) pressed_.insert(key);
}

void InputState::release(KeyCode key) {
  if (held_.erase(key)) released_.insert(key);
}

void InputState::pulse(KeyCode key) {
  press(key);
  pulsed_.insert(key);
}

void InputState::end_frame() {
  pressed_.clear();
  released_.clear();
  // Must follow the clearing of released_: the up edge made here has to survive into the next
  // frame.
  for (KeyCode key : pulsed_) release(key);
  pulsed_.clear();
  mouse_scroll_ = Vec2(0, 0);
  text_.clear();
  // Touches that ended are gone next frame; the others stand still until moved again.
  std::vector<Touch> live;
  for (Touch t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.delta_position = Vec2(0, 0);
    live.push_back(t);
  }
  touches_ = std::move(live);
}

bool Input::get_key(KeyCode key) { return Engine::current().input().get_key(key); }
bool Input::get_key_down(KeyCode key) { return Engine::current().input().get_key_down(key); }
bool Input::get_key_up(KeyCode key) { return Engine::current().input().get_key_up(key); }
float Input::get_axis(std::string_view name) { return Engine::current().input().get_axis(name); }
Vec2 Input::mouse_position() { return Engine::current().input().mouse_position(); }
int Input::touch_count() { return Engine::current().input().touch_count(); }
// An index outside 0 to touch_count() - 1 throws std::out_of_range, through vector::at.
Touch Input::get_touch(int index) { return Engine::current().input().get_touch(index); }

}  // namespace ih
