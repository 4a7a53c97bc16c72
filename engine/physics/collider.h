#pragma once
// Collider: the base of every shape that takes part in physics and queries. It is in the
// world while enabled on an active object and follows its transform (world scale included);
// with a Rigidbody on its object or a parent it is part of that body, else it is static.
// Triggers are found by queries that ask for them and never push anything.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds.h"

namespace ih {

class Rigidbody;
namespace physics_detail {
struct World;
struct ColliderRecord;
}  // namespace physics_detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool is_trigger() const { return is_trigger_; }
  void set_is_trigger(bool trigger);
  /// Centre of the shape in the object's local space.
  const Vec3& center() const { return center_; }
  void set_center(const Vec3& center);

  /// The Rigidbody this collider moves with, or null when it is static.
  Rigidbody* attached_rigidbody() const;
  /// World-space box around the collider as it is now.
  Bounds bounds() const;
  /// True while the collider is part of the physics world.
  bool in_world() const { return record_ != nullptr; }

 protected:
  enum class Shape { Box, Sphere, Capsule };
  explicit Collider(Shape shape) : shape_(shape) {}

  void on_enable() override;
  void on_disable() override;
  /// Subclasses call this after changing a shape parameter.
  void geometry_changed();

  // Shape parameters in local units; each subclass uses those its shape needs.
  Shape shape_;
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool is_trigger_ = false;
  /// Stands alone even under a Rigidbody and stays upright whatever the rotation
  /// (character controllers).
  bool upright_ = false;

  /// The collider's place in the physics world; null while out of it.
  physics_detail::ColliderRecord* record_ = nullptr;

 private:
  friend struct physics_detail::World;
};

}  // namespace ih
