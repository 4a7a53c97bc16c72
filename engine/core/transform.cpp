/*
 * Computes world poses on demand from local position, rotation and scale by recursing through the
 * parents, so there is no cached world value to go stale. World setters convert back into the
 * parent's space and store a local pose. Pose setters end in touch, which stamps the transform and
 * lists it in the journal while one is watched. set_parent keeps the child lists, the physics
 * counts and the activation state in step with the new parent.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/transform_journal.h"
#include "engine/engine.h"

namespace ih {

namespace {
// A zero scale collapses a space; divide by a tiny value instead of by zero.
Vec3 nonzero(Vec3 v) {
  for (int i = 0; i < 3; ++i) {
    // Keeps the sign: -1e-7 becomes -1e-6, while 0 becomes 1e-6.
    if (std::abs(v[i]) < 1e-6f) v[i] = v[i] < 0 ? -1e-6f : 1e-6f;
  }
  return v;
}
}  // namespace

Transform::~Transform() {
  // The journal holds raw pointers, so a listed transform must leave it before its memory goes.
  if (journal_slot_ >= 0) object_->engine().transform_journal().remove(*this);
}

void Transform::note_change() {
  TransformJournal& journal = object_->engine().transform_journal();
  if (journal.watching()) journal.add(*this);
}

void Transform::count_physics(int delta) {
  physics_here_ += delta;
  ++s_physics_layout_;
  // The loop starts at this transform, so physics_below_ includes its own records as well as its
  // descendants'.
  for (Transform* t = this; t; t = t->parent_) t->physics_below_ += delta;
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_child_of(*this)) return;  // no cycles
  // Read the world pose under the old parent; once parent_ changes, these getters answer for the
  // new one.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  const Vec3 world_scale = lossy_scale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The whole subtree's count leaves every old ancestor: moving a branch with 3 records takes 3
    // off each.
    for (Transform* t = parent_; t; t = t->parent_) t->physics_below_ -= physics_below_;
  }
  if (physics_below_ > 0) ++s_physics_layout_;
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    for (Transform* t = parent_; t; t = t->parent_) t->physics_below_ += physics_below_;
  }
  touch();
  if (world_position_stays) {
    set_position(world_pos);
    set_rotation(world_rot);
    // Inverts lossy_scale component by component: world scale 6 under a parent scale of 2 stores
    // 3.
    local_scale_ = world_scale / nonzero(parent_ ? parent_->lossy_scale() : Vec3(1));
  }
  object_->hierarchy_changed();
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". The
// first child with a matching name is taken, with no going back if the rest fails under it.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->object_->name() == name) {
        next = c;
        break;
      }
    }
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::sibling_index() const {
  if (!parent_) return object_->root_index();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_as_last_sibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

void Transform::set_as_first_sibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
}

bool Transform::is_child_of(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_local_euler_angles(const Vec3& d) {
  local_rotation_ = quat_from_euler(d);
  touch();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Transform::set_position(const Vec3& p) {
  local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
  touch();
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_rotation(const Quat& q) {
  local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  touch();
}

Vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }
void Transform::set_euler_angles(const Vec3& d) { set_rotation(quat_from_euler(d)); }

Vec3 Transform::lossy_scale() const {
  // A per-axis product that leaves out the rotations between levels, so for a rotated child under
  // an uneven scale it only approximates the matrix.
  return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

Mat4 Transform::local_to_world_matrix() const {
  Mat4 local = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
               glm::scale(Mat4(1), local_scale_);
  return parent_ ? parent_->local_to_world_matrix() * local : local;
}

Mat4 Transform::world_to_local_matrix() const { return glm::inverse(local_to_world_matrix()); }

Vec3 Transform::transform_point(const Vec3& p) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (1,0,0), point (3,0,0)
  // becomes (7,0,0) in the parent's space.
  const Vec3 local = local_rotation_ * (local_scale_ * p) + local_position_;
  return parent_ ? parent_->transform_point(local) : local;
}

Vec3 Transform::inverse_transform_point(const Vec3& p) const {
  const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(p) : p;
  // Undoes transform_point in reverse, outermost parent first: (7,0,0) less (1,0,0), divided by 2,
  // is (3,0,0) again.
  return (glm::inverse(local_rotation_) * (in_parent - local_position_)) / nonzero(local_scale_);
}

Vec3 Transform::transform_direction(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverse_transform_direction(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::translate(const Vec3& delta, Space space) {
  set_position(position() + (space == Space::Self ? transform_direction(delta) : delta));
}

void Transform::rotate(const Vec3& euler_degrees, Space space) {
  const Quat q = quat_from_euler(euler_degrees);
  if (space == Space::Self) {
    // Self multiplies on the right, turning about the object's own axes; World multiplies the
    // world rotation on the left.
    local_rotation_ = glm::normalize(local_rotation_ * q);
    touch();
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
  const Vec3 dir = target - position();
  // A target at the same place gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  set_rotation(look_rotation(dir, world_up));
}

}  // namespace ih
