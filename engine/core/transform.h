#pragma once
// Position, rotation and scale of an object, relative to its parent, and the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ih {

class Object;
class TransformJournal;
namespace physics_detail {
struct World;
}

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& game_object() const { return *object_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with `world_position_stays` the world pose is kept, else the local one.
  void set_parent(Transform* parent, bool world_position_stays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  /// Finds a descendant by a "/"-separated path of names (inactive ones too).
  Transform* find(std::string_view path) const;
  Transform& root();
  int sibling_index() const;
  void set_as_last_sibling();
  void set_as_first_sibling();
  bool is_child_of(const Transform& other) const;

  // Local pose.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p) {
    local_position_ = p;
    touch();
  }
  const Quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    touch();
  }
  Vec3 local_euler_angles() const;
  void set_local_euler_angles(const Vec3& degrees);
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s) {
    local_scale_ = s;
    touch();
  }

  // World pose.
  Vec3 position() const;
  void set_position(const Vec3& p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const;
  void set_euler_angles(const Vec3& degrees);
  Vec3 lossy_scale() const;
  Mat4 local_to_world_matrix() const;
  Mat4 world_to_local_matrix() const;

  Vec3 forward() const { return rotation() * k_forward; }
  Vec3 right() const { return rotation() * k_right; }
  Vec3 up() const { return rotation() * k_up; }

  // Conversions between this transform's local space and the world.
  Vec3 transform_point(const Vec3& p) const;
  Vec3 inverse_transform_point(const Vec3& p) const;
  Vec3 transform_direction(const Vec3& d) const;
  Vec3 inverse_transform_direction(const Vec3& d) const;

  // Moves.
  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& euler_degrees, Space space = Space::Self);
  void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
  void look_at(const Vec3& target, const Vec3& world_up = k_up);
  void look_at(const Transform& target, const Vec3& world_up = k_up) {
    look_at(target.position(), world_up);
  }

  /// Stamp of the last change to this transform's local pose or parent (0: never changed).
  /// Stamps only rise, so a cache (physics) can tell cheaply whether a world pose moved:
  /// it did when any transform up the chain has a stamp above the one the cache saw.
  uint64_t change_stamp() const { return change_stamp_; }
  /// The newest stamp handed out to any transform.
  static uint64_t latest_change_stamp() { return s_latest_change_stamp_; }

  /// Colliders and rigid bodies of the physics world on this transform, and on it and
  /// every transform below it (kept by the physics world, carried along by set_parent), so
  /// the world refreshes a moved hierarchy without visiting the parts that hold none.
  int physics_here() const { return physics_here_; }
  int physics_below() const { return physics_below_; }
  /// Changes whenever a physics record comes or goes or a transform holding one changes
  /// parent, so what a hierarchy holds can be remembered until it does.
  static uint64_t physics_layout() { return s_physics_layout_; }

 private:
  friend class Object;
  friend class Engine;
  friend class TransformJournal;
  friend struct physics_detail::World;
  /// Counts a physics record added (1) or removed (-1) on this transform.
  void count_physics(int delta);
  void touch() {
    change_stamp_ = ++s_latest_change_stamp_;
    if (journal_slot_ < 0) note_change();
  }
  /// Lists this transform in its engine's journal when someone watches it.
  void note_change();

  // The engine runs on one thread, like the rest of the world's state.
  inline static uint64_t s_latest_change_stamp_ = 0;
  inline static uint64_t s_physics_layout_ = 0;
  uint64_t change_stamp_ = 0;
  int journal_slot_ = -1;  // place in the engine's TransformJournal, -1 when not listed
  int physics_here_ = 0;
  int physics_below_ = 0;
  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace ih
