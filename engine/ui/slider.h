#pragma once
// Slider: a Selectable whose value between min and max follows the pointer along its
// rectangle. It moves its fill and handle rectangles to show the value.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ih {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
  IH_COMPONENT(Slider)

 public:
  UiEvent<float> on_value_changed;
  /// Stretched from the start to the value (its anchors are set; a Filled image on it gets
  /// its fill amount instead).
  Ref<RectTransform> fill_rect;
  /// Anchored at the value.
  Ref<RectTransform> handle_rect;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  /// Changing a bound re-clamps the value (and notifies when that changes it).
  void set_min_value(float v);
  void set_max_value(float v);
  bool whole_numbers() const { return whole_numbers_; }
  void set_whole_numbers(bool whole);
  SliderDirection direction() const { return direction_; }
  void set_direction(SliderDirection d);

  float value() const { return value_; }
  /// Clamps (and rounds with whole numbers); notifies listeners when the value changes.
  void set_value(float v);
  /// Same, without calling the listeners.
  void set_value_without_notify(float v);
  /// Value as a 0..1 fraction of the range.
  float normalized_value() const;
  void set_normalized_value(float n);

  void on_pointer_down(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;

 protected:
  void on_enable() override;

 private:
  float clamp_value(float v) const;
  void apply(float v, bool notify);
  void update_visuals();
  /// Sets the value from a screen point along the drag area.
  void set_from_point(Vec2 screen_point);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace ih
