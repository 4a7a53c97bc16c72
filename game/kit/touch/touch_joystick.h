#pragma once
// TouchJoystick: the on-screen stick of the touch controls. A finger pressed in its zone and
// dragged around the base gives the move axes; the knob follows the finger up to the rim.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class RectTransform;

class TouchJoystick : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
  IH_COMPONENT(TouchJoystick)

 public:
  /// How far the knob travels from the base's centre, in canvas units; full deflection there.
  float radius = 110.0f;
  /// Share of the radius that reads as no movement (thumbs never rest exactly centred).
  float dead_zone = 0.12f;
  /// The ring the axes are measured from; its pivot is the centre.
  Ref<RectTransform> base;
  /// The knob image, a child of the base, moved with the finger.
  Ref<RectTransform> knob;

  /// Move axes: x right, y up (forward), length at most 1; zero when not held.
  Vec2 axes() const { return axes_; }
  bool held() const { return pointer_id_ != k_no_pointer; }
  int pointer_id() const { return pointer_id_; }

  void on_pointer_down(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;
  void on_pointer_up(PointerEventData& event) override;

  static constexpr int k_no_pointer = -1000;

 protected:
  void on_disable() override;

 private:
  /// Axes and knob for a finger at a screen point.
  void follow(Vec2 screen_point);
  void release();

  int pointer_id_ = k_no_pointer;
  Vec2 axes_{0, 0};
};

}  // namespace ih
