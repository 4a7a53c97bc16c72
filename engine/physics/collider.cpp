/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and setters report
 * changes while it is there. The record_ pointer decides the path: when it is null, setters only
 * update fields, and bounds works from the transform.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_tests.h"

namespace ih {

namespace {
physics_detail::World& world_of(const Component& c) {
  return c.game_object().engine().service<PhysicsWorld>().detail();
}
}  // namespace

Collider::~Collider() = default;

void Collider::on_enable() { world_of(*this).add_collider(*this); }

void Collider::on_disable() {
  if (record_) world_of(*this).remove_collider(*this);
}

void Collider::geometry_changed() {
  if (record_) world_of(*this).collider_changed(*this);
}

void Collider::set_is_trigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  geometry_changed();
}

void Collider::set_center(const Vec3& center) {
  center_ = center;
  geometry_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
  if (upright_) return nullptr;
  // A record without a body falls through to the search below, which is how a trigger finds its
  // body.
  if (record_ && record_->body) return record_->body->rigidbody;
  // Triggers ride along with the nearest body above without being part of its shape.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& component : t->game_object().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(component.get());
      // A disabled body or one about to be destroyed is passed over, and the search continues up
      // the parents.
      if (rb && rb->is_active_and_enabled() && !rb->destroy_requested()) return rb;
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  using namespace physics_detail;
  Geometry geometry;
  btTransform frame;
  if (record_) {
    World& world = world_of(*this);
    world.sync();
    geometry = record_->geometry;
    frame = world.current_frame(*record_);
  } else {
    // Without a record, shape and frame are built afresh from the transform, so bounds also works
    // for a disabled collider.
    geometry = World::make_geometry(*this, transform().lossy_scale());
    frame = World::collider_frame(*this, transform());
  }
  btVector3 min, max;
  geometry_aabb(geometry, frame, min, max);
  return Bounds::from_min_max(to_vec(min), to_vec(max));
}

}  // namespace ih
