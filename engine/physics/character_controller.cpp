#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace ih {

using physics_detail::ColliderRecord;
using physics_detail::QueryFilter;
using physics_detail::SweepResult;
using physics_detail::to_bt;
using physics_detail::to_vec;
using physics_detail::World;

namespace {

constexpr int k_max_slides = 4;
constexpr int k_max_recoveries = 4;
constexpr btScalar k_min_motion = btScalar(1e-5);
// Normals pointing this much downwards are a ceiling rather than a wall.
constexpr btScalar k_ceiling_y = btScalar(-0.5);

/// Sums how far the capsule sits inside other colliders, to push it back out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject& self, const QueryFilter& filter, bool movers_only)
      : self(self), filter(filter), movers_only(movers_only) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self) return false;
    if (object->getUserIndex() == physics_detail::k_kind_collider) {
      const auto& record = *static_cast<ColliderRecord*>(object->getUserPointer());
      return filter.accepts(record) && (!movers_only || record.mover);
    }
    return object->getUserIndex() == physics_detail::k_kind_body;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= -btScalar(1e-4)) return 0;
    const bool self_is_a = a->getCollisionObject() == &self;
    const btCollisionObjectWrapper* other = self_is_a ? b : a;
    const auto* record = static_cast<const ColliderRecord*>(other->getCollisionShape()->getUserPointer());
    if (!record || !filter.accepts(*record)) return 0;
    // The normal on B points from B towards A.
    const btVector3 out = self_is_a ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    push += out * -point.getDistance();
    return 0;
  }

  const btCollisionObject& self;
  const QueryFilter& filter;
  bool movers_only;
  btVector3 push{0, 0, 0};
};

/// One move of one capsule, step by step: out of overlaps, up, sideways (climbing a step when
/// a wall blocks), down, and onto the ground below. `pos` is the capsule's centre.
class CapsuleMove {
 public:
  CapsuleMove(World& world, ColliderRecord& self, const CharacterController& settings)
      : world_(world),
        self_(self),
        object_(*self.object_bt),
        capsule_(static_cast<const btConvexShape&>(*self.shape)),
        skin_(std::max(settings.skin_width, 0.001f)),
        cos_limit_(std::cos(glm::radians(std::clamp(settings.slope_limit, 0.0f, 90.0f)))),
        foot_sphere_(self.geometry.half_height),  // lower cap centre below the middle
        step_(std::max(settings.step_offset, 0.0f)),
        climb_(std::max(btScalar(settings.step_offset), self.geometry.radius * (1 - cos_limit_)) + skin_),
        start_(object_.getWorldTransform().getOrigin()),
        pos_(start_) {
    filter_.layer_mask = settings.collision_mask;
    filter_.ignore = &self;
  }

  CollisionFlags flags() const { return flags_; }

  /// Pushes the capsule out of what moved into it since the last move. Still level geometry
  /// cannot have, unless the character itself was put somewhere by code (or never moved).
  void leave_overlaps(bool placed_by_code) {
    // Only what moves can have come into a character that moved itself: with nothing moving
    // near, there is nothing to be pushed out of (and no need to ask Bullet's whole world).
    bool may_be_inside = placed_by_code;
    if (!may_be_inside) {
      btVector3 lo, hi;
      capsule_.getAabb(object_.getWorldTransform(), lo, hi);
      const btVector3 slack(skin_, skin_, skin_);
      may_be_inside = world_.tree.dynamic_overlap(lo - slack, hi + slack, filter_.layer_mask);
    }
    for (int i = 0; i < k_max_recoveries && may_be_inside; ++i) {
      object_.getWorldTransform().setOrigin(pos_);
      PenetrationCallback callback(object_, filter_, !placed_by_code);
      world_.dynamics.contactTest(&object_, callback);
      if (callback.push.length2() < btScalar(1e-10)) break;
      pos_ += callback.push;
    }
    // Ground is never higher above the feet than a step (or the rise of the round bottom on
    // the steepest walkable slope): the capsule's round bottom meets a tall ledge's corner
    // with a normal that looks walkable.
    feet_ = pos_.y() - foot_sphere_ - self_.geometry.radius;
  }

  void rise(btScalar height) { slide(pos_, flags_, up() * height, Pass::Up); }

  /// Walks `horizontal`; blocked by a wall while on the ground, it tries again lifted by a
  /// step, so a low ledge is cleared and landed on while a taller wall still blocks. True
  /// when the step was taken (and so the move already went down).
  bool walk(const btVector3& horizontal, btScalar vertical, bool may_step) {
    btVector3 low = pos_;
    CollisionFlags low_flags = flags_;
    const bool walled = slide(low, low_flags, horizontal, Pass::Side);
    bool stepped = false;
    if (walled && may_step && step_ > 0) {
      btVector3 high = pos_;
      CollisionFlags high_flags = flags_;
      slide(high, high_flags, up() * step_, Pass::Up);
      const btScalar risen = std::max(high.y() - pos_.y(), btScalar(0));
      slide(high, high_flags, horizontal, Pass::Side);
      slide(high, high_flags, -up() * (risen - vertical), Pass::Down);
      const btVector3 along = horizontal.normalized();
      if ((high - pos_).dot(along) > (low - pos_).dot(along) + k_min_motion) {
        low = high;
        low_flags = high_flags;
        stepped = true;
      }
    }
    pos_ = low;
    flags_ = low_flags;
    return stepped;
  }

  void fall(btScalar depth) { slide(pos_, flags_, up() * -depth, Pass::Down); }

  /// Stays on the ground walking down stairs and slopes rather than flying off each edge.
  void keep_on_ground() {
    if (any(flags_, CollisionFlags::Below) || step_ <= 0) return;
    const btScalar reach = step_ + skin_;
    const SweepResult hit = sweep(pos_, pos_ - up() * reach);
    if (!hit.hit) return;
    const btVector3 landed = pos_ - up() * (hit.fraction * reach - skin_);
    if (walkable(hit, landed, true)) {
      pos_ = landed;
      flags_ = flags_ | CollisionFlags::Below;
    }
  }

  /// Puts the capsule where the move ended and tells the world; returns how far it moved.
  Vec3 place() {
    object_.getWorldTransform().setOrigin(pos_);
    world_.dynamics.updateSingleAabb(&object_);
    world_.tree.moved(self_, world_.step_count);
    return to_vec(pos_ - start_);
  }

 private:
  enum class Pass { Up, Side, Down };

  static btVector3 up() { return {0, 1, 0}; }

  SweepResult sweep(const btVector3& from, const btVector3& to) const {
    return world_.sweep(capsule_, btTransform(btQuaternion::getIdentity(), from),
                        btTransform(btQuaternion::getIdentity(), to), filter_, true);
  }

  /// Whether a hit surface is ground to stand on. Landing on a low ledge's corner at a slant,
  /// what matters is the surface beside that corner, so look straight down just past it.
  /// (Walking into the corner is a wall: the lifted retry is what climbs it.)
  bool walkable(const SweepResult& hit, const btVector3& at, bool landing) const {
    if (hit.point.y() - feet_ > climb_) return false;
    if (hit.normal.y() >= cos_limit_) return true;
    if (!landing || hit.normal.y() <= 0 || hit.point.y() > at.y() - foot_sphere_) return false;
    btVector3 away(hit.normal.x(), 0, hit.normal.z());
    if (away.length2() < btScalar(1e-8)) return false;
    away.normalize();
    const Vec3 probe = to_vec(hit.point - away * btScalar(0.01) + up() * btScalar(0.05));
    RaycastHit ground;
    if (!world_.raycast(probe, Vec3(0, -1, 0), 0.1f, filter_, &ground)) return false;
    return ground.normal.y >= cos_limit_;
  }

  /// Moves `p` by `motion`, sliding on what it meets; true when a wall (not ground) stopped
  /// or deflected it.
  bool slide(btVector3& p, CollisionFlags& flags, btVector3 motion, Pass pass) const {
    const btVector3 original = motion;
    bool walled = false;
    for (int i = 0; i < k_max_slides; ++i) {
      const btScalar len = motion.length();
      if (len < k_min_motion) break;
      const btVector3 dir = motion / len;
      // Sweep a skin further than asked, so contacts within the skin count and the
      // capsule ends a skin away from what it touches.
      const SweepResult hit = sweep(p, p + dir * (len + skin_));
      if (!hit.hit) {
        p += motion;
        break;
      }
      const btScalar advance = hit.fraction * (len + skin_) - skin_;
      p += dir * advance;
      const btVector3& n = hit.normal;
      const bool ground = walkable(hit, p, pass == Pass::Down);
      flags = flags | (ground ? CollisionFlags::Below
                              : n.y() < k_ceiling_y ? CollisionFlags::Above : CollisionFlags::Sides);
      walled |= !ground;
      if (pass == Pass::Up) break;
      if (pass == Pass::Down && ground) break;  // landed
      btVector3 rest = dir * std::max(len - std::max(advance, btScalar(0)), btScalar(0));
      btVector3 plane = n;
      if (pass == Pass::Side && !ground) {
        // Walls stop the character sideways; they never lift it.
        plane = btVector3(n.x(), 0, n.z());
        if (plane.length2() < btScalar(1e-8)) break;
        plane.normalize();
      }
      rest -= plane * rest.dot(plane);
      if (rest.dot(original) <= 0) break;  // never bounce back
      motion = rest;
    }
    return walled;
  }

  World& world_;
  ColliderRecord& self_;
  btCollisionObject& object_;
  const btConvexShape& capsule_;
  QueryFilter filter_;
  const btScalar skin_;
  const btScalar cos_limit_;
  const btScalar foot_sphere_;
  const btScalar step_;
  const btScalar climb_;
  const btVector3 start_;
  btVector3 pos_;
  btScalar feet_ = 0;
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace

CharacterController::CharacterController() : Collider(Shape::Capsule) {
  upright_ = true;
  radius_ = 0.5f;
  height_ = 2.0f;
}

void CharacterController::set_radius(float radius) {
  radius_ = std::abs(radius);
  geometry_changed();
}

void CharacterController::set_height(float height) {
  height_ = std::abs(height);
  geometry_changed();
}

CollisionFlags CharacterController::move(const Vec3& displacement) {
  if (!record_) {
    Log::error("CharacterController.move called on inactive controller (" + game_object().path() + ")");
    return CollisionFlags::None;
  }
  World& world = game_object().engine().service<PhysicsWorld>().detail();
  world.sync();
  const uint64_t stamp_before = Transform::latest_change_stamp();
  Transform& t = transform();
  const Vec3 start_pivot = t.position();

  CapsuleMove capsule(world, *record_, *this);
  capsule.leave_overlaps(world.chain_stamp(t) != own_stamp_);
  const btScalar vertical = displacement.y;
  const btVector3 horizontal(displacement.x, 0, displacement.z);
  const bool on_ground_going_down = grounded_ && vertical <= 0;
  if (vertical > 0) capsule.rise(vertical);
  const bool stepped =
      horizontal.length2() > k_min_motion * k_min_motion && capsule.walk(horizontal, vertical, on_ground_going_down);
  if (vertical < 0 && !stepped) capsule.fall(-vertical);
  if (on_ground_going_down) capsule.keep_on_ground();

  const Vec3 moved = capsule.place();
  if (moved != Vec3(0)) t.set_position(start_pivot + moved);
  record_->synced_stamp = Transform::latest_change_stamp();
  own_stamp_ = world.chain_stamp(t);
  world.note_own_move(stamp_before, t);

  const float dt = game_object().engine().time().delta_time();
  velocity_ = dt > 0.0f ? moved / dt : Vec3(0);
  grounded_ = any(capsule.flags(), CollisionFlags::Below);
  flags_ = capsule.flags();
  return flags_;
}

}  // namespace ih
