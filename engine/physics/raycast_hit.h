#pragma once
// RaycastHit: what a ray or shape cast found: the collider, the point and normal of contact
// and how far along the cast it lies.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Collider;
class Object;
class Rigidbody;
class Transform;

/// Whether queries report trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  /// The collider hit; reads empty once it is destroyed.
  Ref<Collider> collider;
  /// World point of contact.
  Vec3 point{0, 0, 0};
  /// Surface normal at the point, unit length, facing the caster.
  Vec3 normal{0, 0, 0};
  /// Distance from the cast origin along its direction.
  float distance = 0.0f;

  /// Object of the collider, or null.
  Object* object() const;
  /// Transform of the collider's object, or null.
  Transform* transform() const;
  /// Rigidbody the collider belongs to, or null.
  Rigidbody* rigidbody() const;
};

}  // namespace ih
