/*
 * Turns settings, velocities and forces into calls on a Bullet body reached through record_. While
 * record_ is null, setters just store their values, forces are dropped and the pose comes from the
 * transform. Changes reach a live body by two routes: drag, gravity and constraints are applied as
 * settings, while mass and the kinematic switch are reported as a shape change. That change can
 * stay pending, so forces, velocity setters and pose reads go through ready(), which rebuilds the
 * body first when it is marked dirty.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace ih {

using physics_detail::to_bt;
using physics_detail::to_vec;

namespace {
physics_detail::World& world_of(const Component& c) {
  return c.game_object().engine().service<PhysicsWorld>().detail();
}
constexpr float k_min_mass = 1e-7f;

/// The Bullet body with any pending mass or shape change applied, so a force added right
/// after a change sees the new mass.
btRigidBody& ready(const Rigidbody& rb, physics_detail::BodyRecord& record) {
  // The rebuild comes before record.body is read, so callers work on the up-to-date body. Const
  // getters such as position() also pass through here, so a mere read can trigger a rebuild.
  if (record.shape_dirty) world_of(rb).rebuild_body(record);
  return *record.body;
}
}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::on_enable() { world_of(*this).add_body(*this); }

void Rigidbody::on_disable() {
  if (record_) world_of(*this).remove_body(*this);
}

void Rigidbody::settings_changed() {
  if (record_) world_of(*this).apply_body_settings(*record_);
}

void Rigidbody::mass_changed() {
  if (record_) world_of(*this).body_shape_changed(*this);
}

void Rigidbody::set_mass(float mass) {
  mass_ = std::max(mass, k_min_mass);
  mass_changed();
}

Vec3 Rigidbody::velocity() const {
  return record_ ? to_vec(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(const Vec3& velocity) {
  velocity_ = velocity;
  if (!record_) return;
  btRigidBody& body = ready(*this, *record_);
  // The factor scales each axis, so one with factor 0 gets no velocity: a request of (3, 4, 0)
  // with factor (1, 0, 1) sets (3, 0, 0). velocity_ still holds the full request.
  body.setLinearVelocity(to_bt(velocity) * body.getLinearFactor());
  body.activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
  return record_ ? to_vec(record_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(const Vec3& velocity) {
  angular_velocity_ = velocity;
  if (!record_) return;
  btRigidBody& body = ready(*this, *record_);
  body.setAngularVelocity(to_bt(velocity) * body.getAngularFactor());
  body.activate(true);
}

void Rigidbody::set_use_gravity(bool use) {
  use_gravity_ = use;
  settings_changed();
  // A sleeping body would not start to fall when gravity is switched on, so it is woken.
  if (record_) record_->body->activate(true);
}

void Rigidbody::set_is_kinematic(bool kinematic) {
  if (kinematic == is_kinematic_) return;
  is_kinematic_ = kinematic;
  mass_changed();
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  settings_changed();
}

void Rigidbody::set_drag(float drag) {
  drag_ = std::max(drag, 0.0f);
  settings_changed();
}

void Rigidbody::set_angular_drag(float drag) {
  angular_drag_ = std::max(drag, 0.0f);
  settings_changed();
}

Vec3 Rigidbody::position() const {
  if (!record_) return transform().position();
  // Bullet's body frame sits at the centre of mass along the principal axes, so the inverse of
  // that offset leads back to the object's own pose. With an unrotated body at height 5 and an
  // offset of 1 upwards, the object is at height 4.
  const btTransform pose = ready(*this, *record_).getWorldTransform() * record_->principal.inverse();
  return to_vec(pose.getOrigin());
}

Quat Rigidbody::rotation() const {
  if (!record_) return transform().rotation();
  const btTransform pose = ready(*this, *record_).getWorldTransform() * record_->principal.inverse();
  return physics_detail::to_quat(pose.getRotation());
}

Vec3 Rigidbody::world_center_of_mass() const {
  return record_ ? to_vec(ready(*this, *record_).getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
  if (!record_ || is_kinematic_) return;
  btRigidBody& body = ready(*this, *record_);
  const btVector3 f = to_bt(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's later division by it: an acceleration of 3 on a 2 kg
    // body is applied as a force of 6.
    case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::add_force_at_position(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!record_ || is_kinematic_) return;
  btRigidBody& body = ready(*this, *record_);
  const btVector3 f = to_bt(force);
  // Bullet takes the point of application as an offset from the centre of mass in world axes, not
  // as a world position.
  const btVector3 arm = to_bt(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(f, arm); break;
    case ForceMode::Acceleration: body.applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body.applyImpulse(f * mass_, arm); break;
  }
  body.activate(true);
}

void Rigidbody::add_torque(const Vec3& torque, ForceMode mode) {
  if (!record_ || is_kinematic_) return;
  btRigidBody& body = ready(*this, *record_);
  const btVector3 t = to_bt(torque);
  // Torque that gives this angular acceleration: I·t, with I from the body's principal axes.
  auto inertia_times = [&body](const btVector3& v) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 inv = body.getInvInertiaDiagLocal();
    btVector3 local = basis.transpose() * v;
    // The vector is in principal axes here, where inertia is one number per axis and dividing by
    // its inverse multiplies by it: 3 with an inverse of 0.5 gives 6. An axis with inverse 0
    // cannot turn, so it gets 0 instead of a division by zero.
    for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
    return basis * local;
  };
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Acceleration: body.applyTorque(inertia_times(t)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::add_explosion_force(float force, const Vec3& position, float radius,
                                    float upwards_modifier, ForceMode mode) {
  if (!record_ || is_kinematic_) return;
  const Vec3 center = world_center_of_mass();
  const float distance = glm::length(center - position);
  if (radius > 0.0f && distance > radius) return;
  // Distance is measured from the real blast point, before the upward shift below, so the modifier
  // changes the direction but not the strength. At distance 4 with radius 10 the factor is 0.6.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // The blast is taken from below its point, so bodies are thrown up as well as out.
  const Vec3 from = position - Vec3(0, upwards_modifier, 0);
  Vec3 direction = center - from;
  const float len = glm::length(direction);
  // A centre of mass practically on the lowered point has no usable direction, so the push goes
  // straight up instead of dividing by zero.
  direction = len > 1e-6f ? direction / len : Vec3(0, 1, 0);
  add_force(direction * (force * falloff), mode);
}

void Rigidbody::move_position(const Vec3& position) {
  if (record_ && is_kinematic_) {
    // The target is only recorded here, and a second call before it is used replaces the first.
    record_->has_move_position = true;
    record_->move_position = position;
    return;
  }
  transform().set_position(position);
}

void Rigidbody::move_rotation(const Quat& rotation) {
  if (record_ && is_kinematic_) {
    record_->has_move_rotation = true;
    record_->move_rotation = glm::normalize(rotation);
    return;
  }
  transform().set_rotation(rotation);
}

void Rigidbody::sleep() {
  if (!record_ || is_kinematic_) return;
  btRigidBody& body = ready(*this, *record_);
  // Velocities are cleared first so that a later wake() does not resume the old motion.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake() {
  if (record_) record_->body->activate(true);
}

bool Rigidbody::is_sleeping() const {
  return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace ih
