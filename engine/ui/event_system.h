#pragma once
// EventSystem: turns pointer presses, drags and releases into UI events. Each frame it reads
// the engine's touches (or, with no touch down, the mouse's left button) and dispatches them;
// tests and the console may also feed pointers directly through process().
//
// A press goes to the nearest down handler at or above the top-most hit graphic; the release
// goes to the object that took the press, and a click follows when the release is over the
// same click handler, unless a drag handler took the press past the drag threshold. Drags
// go to the drag handler found at the press.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_draw_list.h"

namespace ih {

class Graphic;

class EventSystem : public Component {
  IH_COMPONENT(EventSystem)

 public:
  /// Read the engine's touches and mouse each frame (off when a test feeds pointers itself).
  bool process_input = true;
  /// Screen pixels a press must travel before it counts as a drag (and, when a drag handler
  /// takes it, no longer clicks on release).
  static constexpr float k_drag_threshold = 10.0f;

  /// The first active, enabled event system of the current engine, or null.
  static EventSystem* current();

  /// Feeds one pointer event; returns the object of the top-most hit graphic, or null.
  Object* process(int pointer_id, Vec2 screen_point, PointerPhase phase);
  /// Top-most graphic that takes hits at a screen point, or null.
  Graphic* raycast(Vec2 screen_point) const;
  std::vector<UiDrawItem> raycast_all(Vec2 screen_point) const;
  /// Whether the pointer's last known position is over a graphic that takes hits.
  bool is_pointer_over_game_object(int pointer_id = k_mouse_pointer_id) const;
  /// State of a pointer seen before, or null.
  const PointerEventData* pointer(int pointer_id) const;

 protected:
  void update() override;
  void on_disable() override;

 private:
  void update_hover(PointerEventData& data, Object* hit);
  void read_input();

  std::map<int, PointerEventData> pointers_;
  bool mouse_was_down_ = false;
  Vec2 last_mouse_{0, 0};
};

}  // namespace ih
