#pragma once
// Pointer events: what the EventSystem hands to UI components, and the small interfaces a
// component implements to hear them. A component mixes in only the ones it needs.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace ih {

enum class PointerPhase { Down, Drag, Up, Move };

/// The mouse is pointer -1; touches use their finger ids.
inline constexpr int k_mouse_pointer_id = -1;

struct PointerEventData {
  int pointer_id = k_mouse_pointer_id;
  /// Screen pixels, y up, origin bottom left.
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 press_position{0, 0};
  /// Object of the top-most graphic under the pointer now.
  Ref<Object> pointer_current_raycast;
  /// Object that took the press (its down handler, or else its click handler).
  Ref<Object> pointer_press;
  /// Object that receives drags for this press.
  Ref<Object> pointer_drag;
  /// Object hovered (the enter handler the pointer is over).
  Ref<Object> pointer_enter;
  bool pressed = false;
  bool dragging = false;
  /// The release may still click: cleared once the press is dragged past the drag threshold
  /// by a drag handler, so a drag that turned a page does not also press a button on it.
  bool eligible_for_click = true;
};

/// A press began over the component's object (or a child of it).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void on_pointer_down(PointerEventData& event) = 0;
};

/// The press that began on this object ended (wherever the pointer is now).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void on_pointer_up(PointerEventData& event) = 0;
};

/// Press and release both happened over this object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void on_pointer_click(PointerEventData& event) = 0;
};

/// The pointer moved while the press that began on this object is held.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void on_drag(PointerEventData& event) = 0;
};

/// The pointer came over this object.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void on_pointer_enter(PointerEventData& event) = 0;
};

/// The pointer left this object (a touch also leaves when it lifts).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void on_pointer_exit(PointerEventData& event) = 0;
};

}  // namespace ih
