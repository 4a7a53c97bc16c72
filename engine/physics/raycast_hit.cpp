/*
 * Follows the stored collider reference afresh on each call to reach its object, transform or
 * rigidbody, giving null once the reference reads empty.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace ih {

Object* RaycastHit::object() const {
  Collider* c = collider.get();
  return c ? &c->game_object() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attached_rigidbody() : nullptr;
}

}  // namespace ih
