/*
 * Picking up records the object's distance from the camera and its offset from the mouse point at
 * that depth. While held, each update rebuilds the position from those two values, and letting go
 * of the right button hands the body back to physics.
 */
#include "game/aiming/Nl_DragObject.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace ih {

Ref<Camera> Nl_DragObject::Cam;

void Nl_DragObject::reset_run_state() { Cam.reset(); }

void Nl_DragObject::awake() { rb = Ref<Rigidbody>(get_component<Rigidbody>()); }

bool Nl_DragObject::pointer_over() const {
  const Camera* cam = Cam.get();
  if (!cam) return false;
  RaycastHit hit;
  const Ray ray = cam->screen_point_to_ray(game_object().engine().input().mouse_position());
  if (!Physics::raycast(ray, hit)) return false;
  const Transform* t = hit.transform();
  // A hit on a child's collider counts as a hit on this object.
  return t && (t == &transform() || t->is_child_of(transform()));
}

Vec3 Nl_DragObject::mouse_world_point(float depth) const {
  const Vec2 mouse = game_object().engine().input().mouse_position();
  // Cam is used unchecked here and in pick_up(); update() returns early while it is unset.
  return Cam->screen_to_world_point({mouse.x, mouse.y, depth}, Cam->screen_size);
}

void Nl_DragObject::pick_up() {
  distanceZ = glm::length(transform().position() - Cam->transform().position());
  // Keeping this offset stops the object from jumping to the pointer when it is grabbed.
  offset = transform().position() - mouse_world_point(distanceZ);
  if (Rigidbody* body = rb.get()) {
    body->set_velocity({0, 0, 0});
    body->set_angular_velocity({0, 0, 0});
    body->set_use_gravity(false);
    body->set_constraints(RigidbodyConstraints::FreezeRotation);
  }
  isTaken = true;
}

void Nl_DragObject::drop() {
  if (Rigidbody* body = rb.get()) {
    body->set_use_gravity(true);
    body->set_constraints(RigidbodyConstraints::None);
  }
  isTaken = false;
}

void Nl_DragObject::update() {
  if (!Cam) return;
  const InputState& input = game_object().engine().input();
  if (!isTaken) {
    // Alt must already be down when the button is pressed, and the ray is cast only on that press.
    if (input.get_key(KeyCode::LeftAlt) && input.get_key_down(KeyCode::Mouse1) && pointer_over()) pick_up();
    return;
  }
  if (!input.get_key(KeyCode::Mouse1)) {
    drop();
    return;
  }
  transform().set_position(mouse_world_point(distanceZ) + offset);
  // Cleared every frame so that no speed builds up while the object is held.
  if (Rigidbody* body = rb.get()) body->set_velocity({0, 0, 0});
  if (input.get_key(KeyCode::LeftAlt)) {
    const float step = k_turn_speed * Time::delta_time();
    const Vec3 centre = transform().position();
    // Turning about its own position leaves the object in place; full axis for 0.02 seconds turns
    // it 2 degrees.
    transform().rotate_around(centre, transform().up(), input.get_axis("Horizontal") * step);
    transform().rotate_around(centre, transform().right(), input.get_axis("Vertical") * step);
  }
}

}  // namespace ih
