/*
 * Keeps a value within a range and shows it by anchoring the fill and handle rectangles. Pointer
 * input becomes a fraction of the drag area, then a value, and passes through apply like the other
 * value changes. apply clamps, stores, updates the visuals and only then notifies, so listeners
 * see a slider that already matches the new value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ih {

namespace {
bool is_vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool is_reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::clamp_value(float v) const {
  if (std::isnan(v)) v = min_;
  // The bounds may be given in reverse, while std::clamp needs the lower one first.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_numbers_) v = std::round(v);
  return v;
}

void Slider::apply(float v, bool notify) {
  const float clamped = clamp_value(v);
  if (clamped == value_) {
    // An unchanged value still needs a redraw, since a new bound moves its fraction: 5 is halfway
    // in 0..10 but a quarter of 0..20.
    update_visuals();
    return;
  }
  value_ = clamped;
  update_visuals();
  if (notify) on_value_changed.invoke(value_);
}

void Slider::set_value(float v) { apply(v, true); }
void Slider::set_value_without_notify(float v) { apply(v, false); }

void Slider::set_min_value(float v) {
  min_ = v;
  apply(value_, true);
}

void Slider::set_max_value(float v) {
  max_ = v;
  apply(value_, true);
}

void Slider::set_whole_numbers(bool whole) {
  whole_numbers_ = whole;
  apply(value_, true);
}

void Slider::set_direction(SliderDirection d) {
  direction_ = d;
  update_visuals();
}

float Slider::normalized_value() const {
  // Equal bounds would divide by zero. Reversed ones work: value 8 from 10 to 0 is -2 / -10 = 0.2.
  if (min_ == max_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float n) {
  // std::clamp would let NaN through, so it is taken as the start of the range.
  if (std::isnan(n)) n = 0.0f;
  set_value(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::on_enable() {
  Selectable::on_enable();
  update_visuals();
}

void Slider::update_visuals() {
  const int axis = is_vertical(direction_) ? 1 : 0;
  const bool reversed = is_reversed(direction_);
  const float n = normalized_value();
  if (RectTransform* fill = fill_rect.get()) {
    Image* image = fill->game_object().get_component<Image>();
    if (image && image->type == ImageType::Filled) {
      image->set_fill_amount(n);
    } else {
      Vec2 amin{0, 0}, amax{1, 1};
      // At 0.25 a reversed fill spans anchors 0.75 to 1, a normal one 0 to 0.25.
      if (reversed) amin[axis] = 1.0f - n;
      else amax[axis] = n;
      fill->anchor_min = amin;
      fill->anchor_max = amax;
    }
  }
  if (RectTransform* handle = handle_rect.get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    // The anchors meet along the slider, so the handle's size there is its size_delta; across it
    // they span the whole area.
    amin[axis] = amax[axis] = reversed ? 1.0f - n : n;
    handle->anchor_min = amin;
    handle->anchor_max = amax;
  }
}

void Slider::set_from_point(Vec2 screen_point) {
  // The value maps onto the area the handle (or fill) moves in, as the eye sees it.
  const RectTransform* area = nullptr;
  // The parent is measured rather than the part itself, because the part moves with the value. The
  // handle's parent is preferred over the fill's.
  for (const Ref<RectTransform>* part : {&handle_rect, &fill_rect}) {
    if (RectTransform* rt = part->get()) {
      if (Transform* parent = rt->transform().parent()) {
        area = parent->game_object().get_component<RectTransform>();
        if (area) break;
      }
    }
  }
  if (!area) area = &RectTransform::of(game_object());
  const Rect r = area->screen_rect();
  const int axis = is_vertical(direction_) ? 1 : 0;
  const float extent = axis == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // In an area starting at 100 and 200 long, a point at 150 gives 0.25, or 0.75 when reversed.
  float n = std::clamp((screen_point[axis] - r.min()[axis]) / extent, 0.0f, 1.0f);
  if (is_reversed(direction_)) n = 1.0f - n;
  set_normalized_value(n);
}

void Slider::on_pointer_down(PointerEventData& event) {
  Selectable::on_pointer_down(event);
  if (is_interactable()) set_from_point(event.position);
}

void Slider::on_drag(PointerEventData& event) {
  // Checked on each drag, so a control turned off while held stops following the pointer.
  if (is_interactable()) set_from_point(event.position);
}

}  // namespace ih
