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

enum class Pass { Up, Side, Down };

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
  ColliderRecord& self = *record_;
  btCollisionObject& self_object = *self.object_bt;
  const auto& capsule = static_cast<const btConvexShape&>(*self.shape);

  QueryFilter filter;
  filter.layer_mask = collision_mask;
  filter.ignore = &self;

  Transform& t = transform();
  const Vec3 start_pivot = t.position();
  const btVector3 up(0, 1, 0);
  const btScalar skin = std::max(skin_width, 0.001f);
  const btScalar cos_limit = std::cos(glm::radians(std::clamp(slope_limit, 0.0f, 90.0f)));
  const btScalar foot_sphere = self.geometry.half_height;  // lower cap centre below the middle

  // Out of anything that moved into the capsule since the last move. Still level geometry
  // cannot have, unless the character itself was put somewhere by code (or never moved).
  const bool placed_by_code = world.chain_stamp(t) != own_stamp_;
  const btVector3 start = self_object.getWorldTransform().getOrigin();
  btVector3 pos = start;
  for (int i = 0; i < k_max_recoveries; ++i) {
    self_object.getWorldTransform().setOrigin(pos);
    PenetrationCallback callback(self_object, filter, !placed_by_code);
    world.dynamics.contactTest(&self_object, callback);
    if (callback.push.length2() < btScalar(1e-10)) break;
    pos += callback.push;
  }

  auto sweep = [&](const btVector3& from, const btVector3& to) {
    return world.sweep(capsule, btTransform(btQuaternion::getIdentity(), from),
                       btTransform(btQuaternion::getIdentity(), to), filter, true);
  };
  // Ground is never higher above the feet than a step (or the rise of the round bottom on
  // the steepest walkable slope): the capsule's round bottom meets a tall ledge's corner
  // with a normal that looks walkable.
  const btScalar feet = pos.y() - foot_sphere - self.geometry.radius;
  const btScalar climb =
      std::max(btScalar(step_offset), self.geometry.radius * (1 - cos_limit)) + skin;
  // Landing on a low ledge's corner at a slant, what matters is the surface beside that
  // corner, so look straight down just past it. (Walking into the corner is a wall: the
  // lifted retry is what climbs it.)
  auto walkable = [&](const SweepResult& hit, const btVector3& at, bool landing) {
    if (hit.point.y() - feet > climb) return false;
    if (hit.normal.y() >= cos_limit) return true;
    if (!landing || hit.normal.y() <= 0 || hit.point.y() > at.y() - foot_sphere) return false;
    btVector3 away(hit.normal.x(), 0, hit.normal.z());
    if (away.length2() < btScalar(1e-8)) return false;
    away.normalize();
    const Vec3 probe = to_vec(hit.point - away * btScalar(0.01) + up * btScalar(0.05));
    RaycastHit ground;
    if (!world.raycast(probe, Vec3(0, -1, 0), 0.1f, filter, &ground)) return false;
    return ground.normal.y >= cos_limit;
  };
  // Moves `p` by `motion`, sliding on what it meets; true when a wall (not ground) stopped
  // or deflected it.
  auto slide = [&](btVector3& p, CollisionFlags& flags, btVector3 motion, Pass pass) {
    const btVector3 original = motion;
    bool walled = false;
    for (int i = 0; i < k_max_slides; ++i) {
      const btScalar len = motion.length();
      if (len < k_min_motion) break;
      const btVector3 dir = motion / len;
      // Sweep a skin further than asked, so contacts within the skin count and the
      // capsule ends a skin away from what it touches.
      const SweepResult hit = sweep(p, p + dir * (len + skin));
      if (!hit.hit) {
        p += motion;
        break;
      }
      const btScalar advance = hit.fraction * (len + skin) - skin;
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
  };

  CollisionFlags flags = CollisionFlags::None;
  const btScalar vertical = displacement.y;
  const btVector3 horizontal(displacement.x, 0, displacement.z);
  const bool sideways = horizontal.length2() > k_min_motion * k_min_motion;
  bool dropped = false;
  if (vertical > 0) slide(pos, flags, up * vertical, Pass::Up);
  if (sideways) {
    btVector3 low = pos;
    CollisionFlags low_flags = flags;
    const bool walled = slide(low, low_flags, horizontal, Pass::Side);
    const btScalar step = std::max(step_offset, 0.0f);
    if (walled && grounded_ && vertical <= 0 && step > 0) {
      // Blocked: try again lifted by the step offset, so a low ledge is cleared and landed
      // on, while a taller wall still blocks the lifted capsule.
      btVector3 high = pos;
      CollisionFlags high_flags = flags;
      slide(high, high_flags, up * step, Pass::Up);
      const btScalar risen = std::max(high.y() - pos.y(), btScalar(0));
      slide(high, high_flags, horizontal, Pass::Side);
      slide(high, high_flags, -up * (risen - vertical), Pass::Down);
      const btVector3 along = horizontal.normalized();
      if ((high - pos).dot(along) > (low - pos).dot(along) + k_min_motion) {
        low = high;
        low_flags = high_flags;
        dropped = true;
      }
    }
    pos = low;
    flags = low_flags;
  }
  if (vertical < 0 && !dropped) slide(pos, flags, up * vertical, Pass::Down);
  // Stay on the ground walking down stairs and slopes rather than flying off each edge.
  if (!any(flags, CollisionFlags::Below) && grounded_ && vertical <= 0 && step_offset > 0) {
    const btScalar reach = step_offset + skin;
    const SweepResult hit = sweep(pos, pos - up * reach);
    if (hit.hit) {
      const btVector3 landed = pos - up * (hit.fraction * reach - skin);
      if (walkable(hit, landed, true)) {
        pos = landed;
        flags = flags | CollisionFlags::Below;
      }
    }
  }

  const Vec3 moved = to_vec(pos - start);
  self_object.getWorldTransform().setOrigin(pos);
  world.dynamics.updateSingleAabb(&self_object);
  world.tree.moved(self, world.step_count);
  if (moved != Vec3(0)) t.set_position(start_pivot + moved);
  self.synced_stamp = Transform::latest_change_stamp();
  own_stamp_ = world.chain_stamp(t);
  world.note_own_move(stamp_before, t, self);

  const float dt = game_object().engine().time().delta_time();
  velocity_ = dt > 0.0f ? moved / dt : Vec3(0);
  grounded_ = any(flags, CollisionFlags::Below);
  flags_ = flags;
  return flags;
}

}  // namespace ih
