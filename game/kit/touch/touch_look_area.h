#pragma once
// TouchLookArea: the part of the screen (the right half) where a dragging finger turns the
// view. Each finger that lands here adds its movement to the controls' look delta.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class TouchControls;

class TouchLookArea : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
  IH_COMPONENT(TouchLookArea)

 public:
  /// Controls that collect the look delta.
  Ref<TouchControls> controls;

  /// Whether this pointer is dragging the view.
  bool owns(int pointer_id) const;
  /// Number of fingers on the area.
  int finger_count() const { return static_cast<int>(pointers_.size()); }

  void on_pointer_down(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;
  void on_pointer_up(PointerEventData& event) override;

 protected:
  void on_disable() override { pointers_.clear(); }

 private:
  std::vector<int> pointers_;
};

}  // namespace ih
