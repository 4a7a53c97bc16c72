#pragma once
// Rigidbody: puts its object under physics. The colliders on the object and its children
// (those with no nearer Rigidbody) form its shape; their volumes spread the mass. A dynamic
// body is moved by the simulation, which writes its pose back to the transform after each
// fixed step; a kinematic body follows its transform (or move_position) and pushes others.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

namespace physics_detail {
struct World;
struct BodyRecord;
}  // namespace physics_detail

/// How add_force reads its vector.
enum class ForceMode {
  Force,           ///< mass × distance / time², over the next fixed step
  Acceleration,    ///< distance / time², over the next fixed step, whatever the mass
  Impulse,         ///< mass × distance / time, at once
  VelocityChange,  ///< distance / time, at once, whatever the mass
};

/// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when every axis of `axes` is frozen in `c`.
constexpr bool has(RigidbodyConstraints c, RigidbodyConstraints axes) {
  return (c & axes) == axes;
}

class Rigidbody : public Component {
  IH_COMPONENT(Rigidbody)

 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// Kilograms; values at or below zero are refused (a small positive mass is kept).
  void set_mass(float mass);
  /// Linear velocity in world units per second.
  Vec3 velocity() const;
  void set_velocity(const Vec3& velocity);
  /// Angular velocity in radians per second, world axes.
  Vec3 angular_velocity() const;
  void set_angular_velocity(const Vec3& velocity);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool use);
  bool is_kinematic() const { return is_kinematic_; }
  void set_is_kinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints constraints);
  /// Linear drag: each second the velocity loses about this fraction of itself.
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);

  /// World position and rotation of the body as the simulation has them.
  Vec3 position() const;
  Quat rotation() const;
  /// Centre of mass in world space.
  Vec3 world_center_of_mass() const;

  void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// A force at a world point: it also turns the body about its centre of mass.
  void add_force_at_position(const Vec3& force, const Vec3& position,
                             ForceMode mode = ForceMode::Force);
  void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A push away from `position` that falls off linearly to nothing at `radius` (0: no
  /// limit); `upwards_modifier` moves the blast point down so bodies are also thrown up.
  void add_explosion_force(float force, const Vec3& position, float radius,
                           float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);
  /// Kinematic bodies: moves there during the next fixed step, pushing what is in the way.
  void move_position(const Vec3& position);
  void move_rotation(const Quat& rotation);

  /// Stops simulating the body until something touches it or wake() is called.
  void sleep();
  void wake();
  bool is_sleeping() const;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend struct physics_detail::World;
  void settings_changed();
  void mass_changed();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is out of the world; the body takes them when it enters.
  Vec3 velocity_{0, 0, 0};
  Vec3 angular_velocity_{0, 0, 0};
  physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace ih
