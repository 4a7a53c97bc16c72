#pragma once
// Nl_DragObject: a mouse tool for trying out physics props. With the pointer over the object,
// left Alt and the right mouse button pick it up; it follows the mouse at the depth it was
// taken at while the button is held, and left Alt with the movement axes turns it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Camera;
class Rigidbody;

class Nl_DragObject : public Component {
  IH_COMPONENT(Nl_DragObject)

 public:
  /// Degrees per second per unit of axis while turning.
  static constexpr float k_turn_speed = 100.0f;

  /// The camera the mouse is read through; nothing works until it is set.
  static Ref<Camera> Cam;
  Ref<Rigidbody> rb;
  float distanceZ = 0;
  bool isTaken = false;
  Vec3 offset{0, 0, 0};

  static void reset_run_state();

 protected:
  void awake() override;
  void update() override;

 private:
  /// The pointer is over this object: a ray from Cam through the mouse hits its collider.
  bool pointer_over() const;
  Vec3 mouse_world_point(float depth) const;
  void pick_up();
  void drop();
};

}  // namespace ih
