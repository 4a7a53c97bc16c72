#pragma once
// RectTransform: an element's rectangle relative to its parent's. Anchors are fractions of
// the parent rectangle; when min and max anchors meet the element has a fixed size
// (size_delta), when they differ it stretches with the parent and size_delta is added to
// the anchored span. anchored_position moves the pivot away from its anchor reference.
// The Transform's local scale scales the element about its pivot (children too); its local
// position is not used for UI layout.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace ih {

class Canvas;

/// An element's placement in canvas units: where its pivot is, how it is scaled and its
/// unscaled size. Children are laid out in it.
struct UiFrame {
  Vec2 pivot_position{0, 0};
  Vec2 scale{1, 1};
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};

  /// The scaled rectangle in canvas units.
  Rect rect() const {
    const Vec2 s = size * scale;
    return {pivot_position.x - pivot.x * s.x, pivot_position.y - pivot.y * s.y, s.x, s.y};
  }
};

class RectTransform : public Component {
  IH_COMPONENT(RectTransform)

 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0, 0};
  Vec2 size_delta{100, 100};

  /// The object's RectTransform, added when it has none.
  static RectTransform& of(Object& object);

  /// Anchors both corners to the parent's corners with no margin (a full-size panel).
  void stretch_to_parent();
  /// Fixed-size element anchored at one point of its parent.
  void set_anchor_point(Vec2 anchor, Vec2 size);

  /// Frame of a child with this rectangle laid out inside `parent`.
  UiFrame frame_in(const UiFrame& parent) const;
  /// The frame in canvas units, from the root canvas down the parent chain (objects without
  /// a RectTransform pass their parent's frame through). Without a canvas the chain is laid
  /// out in a default 1920x1080 area.
  UiFrame frame_in_canvas() const;
  /// Rectangle in canvas units of the root canvas (y up, origin bottom left).
  Rect rect_in_canvas() const { return frame_in_canvas().rect(); }
  /// Rectangle in screen pixels (y up, origin bottom left).
  Rect screen_rect() const;
  /// Local rectangle around the pivot, unscaled (x, y = -pivot * size).
  Rect rect() const;
  /// Unscaled size: the anchored span of the parent plus size_delta.
  Vec2 size() const { return frame_in_canvas().size; }
  /// Sets size_delta so the unscaled size becomes `size` with the current anchors.
  void set_size(Vec2 size);

  /// The pivot's position in screen pixels.
  Vec2 screen_pivot() const;
  /// Moves the element (through anchored_position) so its pivot lands on a screen point.
  void set_screen_pivot(Vec2 screen_point);
  bool contains_screen_point(Vec2 screen_point) const { return screen_rect().contains(screen_point); }

  /// Nearest canvas at or above this element, or null.
  Canvas* canvas() const;
};

}  // namespace ih
