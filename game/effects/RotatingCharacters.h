#pragma once
// RotatingCharacters: lets the player turn a model by dragging across the area this component
// sits on: a drag to the right turns it one step one way, to the left the other way.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace ih {

class RotatingCharacters : public Component, public IPointerDownHandler, public IDragHandler {
  IH_COMPONENT(RotatingCharacters)

 public:
  /// Degrees one step turns about the vertical axis.
  static constexpr float k_step_degrees = 10.0f;

  Ref<Object> Character;     ///< the model turned
  Vec2 LastMousePos{0, 0};   ///< where the pointer was at the last step

  /// Turns the model one step (-10 degrees about y).
  void RotateLeft();
  /// Turns the model one step the other way (+10 degrees about y).
  void RotateRight();

  void on_pointer_down(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;

 private:
  static void bind(MessageTable& t);
  void turn(float degrees);
};

}  // namespace ih
