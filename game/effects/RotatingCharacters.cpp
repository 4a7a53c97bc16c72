/*
 * Compares each drag event with the last kept pointer position, which a press sets first. Any
 * sideways move turns one fixed step, however far it went, and then becomes the new reference.
 */
#include "game/effects/RotatingCharacters.h"

#include "engine/core/object.h"

namespace ih {

void RotatingCharacters::on_pointer_down(PointerEventData& event) { LastMousePos = event.position; }

void RotatingCharacters::on_drag(PointerEventData& event) {
  const float x = event.position.x;
  if (x > LastMousePos.x) {
    RotateLeft();
  } else if (x < LastMousePos.x) {
    RotateRight();
  } else {
    return;  // a purely vertical move turns nothing and keeps the old position
  }
  LastMousePos = event.position;
}

void RotatingCharacters::RotateLeft() { turn(-k_step_degrees); }
void RotatingCharacters::RotateRight() { turn(k_step_degrees); }

void RotatingCharacters::turn(float degrees) {
  // World space keeps the turn about the vertical even when the model is tilted.
  if (Object* model = Character.get()) model->transform().rotate({0, degrees, 0}, Space::World);
}

void RotatingCharacters::bind(MessageTable& t) {
  t.on("RotateLeft", &RotatingCharacters::RotateLeft);
  t.on("RotateRight", &RotatingCharacters::RotateRight);
}

}  // namespace ih
