/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world and answers ray, sweep and
 * overlap queries from a separate tree. A collider without an owning body becomes a static
 * collision object of its own; the others become children of one compound shape per body. The
 * public queries and step() call sync() first, which pushes changed transforms into Bullet, and
 * step() ends with write_back(), which copies simulated poses to the transforms. Change stamps,
 * structure_dirty and shape_dirty decide how much a sync has to redo. PhysicsWorld wraps all this
 * and steps it from the engine's fixed-step hook.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_tests.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>

namespace ih {

namespace physics_detail {

namespace {

// Static things only pair with moving ones in the broadphase.
constexpr int k_static_group = btBroadphaseProxy::StaticFilter;
constexpr int k_static_mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
// Floor for radii and box half extents, so a zero size or scale still yields a shape with some
// volume.
constexpr btScalar k_min_dimension = btScalar(1e-4);
// Bodies slower than this (m/s, rad/s) may fall asleep; Bullet's defaults are far coarser.
constexpr btScalar k_sleep_linear = btScalar(0.05);
constexpr btScalar k_sleep_angular = btScalar(0.05);

bool same_vec(const Vec3& a, const Vec3& b, float eps) {
  return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle between them, so turns below roughly a thousandth of a radian count as no change.
bool same_rotation(const Quat& a, const Quat& b) {
  return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f;
}

// Compares squared lengths of the origin difference and of each basis row difference, so no square
// roots are needed.
bool same_frame(const btTransform& a, const btTransform& b) {
  const btScalar eps = btScalar(1e-6);
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  for (int r = 0; r < 3; ++r) {
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
  }
  return true;
}

// Leaves scale out on purpose: Bullet transforms are rigid, and build_shape() bakes the scale into
// the geometry instead.
btTransform pose_of(const Transform& t) {
  return btTransform(to_bt(t.rotation()), to_bt(t.position()));
}

/// Bullet damping keeps (1 - d)^dt of the velocity each step; drag keeps 1 / (1 + drag·dt).
btScalar drag_to_damping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0;
  // Raising to 1/dt turns the per-step factor into the per-second one Bullet expects. With drag 1
  // and dt 0.02 a step keeps 1/1.02 = 0.980, which over 50 steps is 0.372, so the damping is
  // 0.628; Bullet then takes 0.372^0.02 and gets 0.980 back.
  const double keep = std::pow(1.0 / (1.0 + static_cast<double>(drag) * dt), 1.0 / dt);
  return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

/// Far end of a ray inside the box around everything, or -1 when it misses the box.
btScalar clip_to_box(const btVector3& from, const btVector3& dir, btScalar max_t,
                     btVector3 min, btVector3 max) {
  // The margin of one unit keeps a surface lying exactly on the box's face from being clipped away
  // by rounding.
  min -= btVector3(1, 1, 1);
  max += btVector3(1, 1, 1);
  btScalar t0 = 0;
  btScalar t1 = max_t;
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces. Dividing by such a component would blow up, so
    // it is enough to ask whether the start lies between them.
    if (std::abs(dir[i]) < btScalar(1e-12)) {
      if (from[i] < min[i] || from[i] > max[i]) return -1;
      continue;
    }
    // Each axis narrows the stretch t0..t1 that lies inside the box. From x = 0 along +x with a
    // widened box of 3..11 and max_t 100, a = 3 and b = 11, so the result is 11. A box at -11..-3
    // gives t1 = -3, below t0 = 0, and the ray misses.
    const btScalar inv = 1 / dir[i];
    btScalar a = (min[i] - from[i]) * inv;
    btScalar b = (max[i] - from[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return -1;
  }
  return t1;
}

RaycastHit make_hit(const ColliderRecord& record, const btVector3& point, const btVector3& normal,
                    btScalar distance) {
  RaycastHit hit;
  hit.collider = Ref<Collider>(record.collider);
  hit.point = to_vec(point);
  const btScalar len = normal.length();
  // A zero normal cannot be normalised, so such a hit reports straight up rather than NaN.
  hit.normal = len > 0 ? to_vec(normal / len) : Vec3(0, 1, 0);
  hit.distance = static_cast<float>(distance);
  return hit;
}

/// Calls fn(record, world frame) for each collider of a query-tree leaf: a static collider,
/// or every collider of a body's compound shape.
template <class Fn>
void for_each_leaf_collider(const TreeLeaf& leaf, Fn&& fn) {
  if (leaf.collider) {
    fn(*leaf.collider, leaf.collider->object_bt->getWorldTransform());
    return;
  }
  const BodyRecord& body = *leaf.body;
  const btTransform& frame = body.body->getWorldTransform();
  // Pairs collider i with compound child i. rebuild_body() creates the children in that order, and
  // a sync has to come before a query so that both lists have the same length again after
  // colliders were added or removed.
  for (size_t i = 0; i < body.colliders.size(); ++i) {
    fn(*body.colliders[i], frame * body.compound->getChildTransform(static_cast<int>(i)));
  }
}

/// Exact ray tests on the leaves of the query tree, nearest box first.
struct RayCallback {
  RayCallback(const btVector3& from, const btVector3& dir, btScalar reach,
              const QueryFilter& filter, std::vector<RaycastHit>* all)
      : from(from), dir(dir), best(reach), filter(filter), all(all) {}

  void visit(const TreeLeaf& leaf) {
    for_each_leaf_collider(leaf, [this](ColliderRecord& r, const btTransform& f) { test(r, f); });
  }

  void test(ColliderRecord& record, const btTransform& frame) {
    if (!filter.accepts(record)) return;
    btScalar t;
    btVector3 normal;
    // Passing best as the limit lets each accepted hit shorten the ray for the tests that follow.
    if (!ray_geometry(record.geometry, frame, from, dir, best, t, normal)) return;
    // When collecting, best stays at the full reach, so a near hit does not hide those behind it.
    if (all) {
      all->push_back(make_hit(record, from + dir * t, normal, t));
      return;
    }
    best = t;
    hit_record = &record;
    hit_normal = normal;
  }

  btVector3 from;
  btVector3 dir;
  btScalar best;  // closest so far (or the reach, collecting all)
  // Held by reference, so the filter must outlive the callback.
  const QueryFilter& filter;
  std::vector<RaycastHit>* all;
  ColliderRecord* hit_record = nullptr;
  btVector3 hit_normal{0, 0, 0};
};

struct OverlapCallback {
  OverlapCallback(const btVector3& center, btScalar radius, const QueryFilter& filter,
                  bool first_only)
      : center(center), radius(radius), filter(filter), first_only(first_only) {}

  void visit(const TreeLeaf& leaf) {
    // Once something is found the remaining leaves are skipped. A body's leaf is still tested
    // whole, so found can hold more than one collider even with first_only set.
    if (first_only && !found.empty()) return;
    for_each_leaf_collider(leaf, [this](ColliderRecord& r, const btTransform& f) { test(r, f); });
  }

  void test(ColliderRecord& record, const btTransform& frame) {
    if (!filter.accepts(record)) return;
    if (sphere_overlaps(record.geometry, frame, center, radius)) found.push_back(record.collider);
  }

  btVector3 center;
  btScalar radius;
  const QueryFilter& filter;
  bool first_only;
  std::vector<Collider*> found;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const World& world, const QueryFilter& filter, const btVector3& motion,
                bool ignore_receding)
      : world(world), filter(filter), motion(motion), ignore_receding(ignore_receding) {}

  // Accepts each proxy here; the filter runs in addSingleResult(), where the struck child has been
  // resolved to its collider.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    // The child index of a compound travels in m_triangleIndex. Standalone colliders pass no shape
    // info, which gives -1, and record_of() does not look at the index for them.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = world.record_of(r.m_hitCollisionObject, child);
    // Returning the unchanged closest fraction means this contact counts as not having happened.
    if (!record || !filter.accepts(*record)) return m_closestHitFraction;
    btVector3 normal = normal_in_world
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the shape moves away from (or along) cannot stop it; this also keeps a
    // shape resting against a wall free to slide along it.
    if (ignore_receding && normal.dot(motion) > -btScalar(1e-4) * motion.length()) {
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      result.hit = true;
      result.fraction = r.m_hitFraction;
      result.point = r.m_hitPointLocal;
      result.normal = normal.safeNormalize();
      result.record = record;
    }
    return r.m_hitFraction;
  }

  const World& world;
  const QueryFilter& filter;
  btVector3 motion;
  bool ignore_receding;
  SweepResult result;
};

/// Casts a convex shape against the candidates the query tree finds along its path,
/// nearest first, stopping once nothing nearer than the best hit is left.
struct SweepVisitor {
  // A standalone collider is cast against directly with child -1. For a body, each child shape is
  // placed in the world through the body's frame, and its index goes along so that
  // addSingleResult() can find the collider again.
  void visit(const TreeLeaf& leaf) {
    if (leaf.collider) {
      const btCollisionObject& object = *leaf.collider->object_bt;
      cast(*leaf.collider, object, *object.getCollisionShape(), object.getWorldTransform(), -1);
      return;
    }
    const BodyRecord& body = *leaf.body;
    const btTransform& frame = body.body->getWorldTransform();
    for (size_t i = 0; i < body.colliders.size(); ++i) {
      const int child = static_cast<int>(i);
      cast(*body.colliders[i], *body.body, *body.compound->getChildShape(child),
           frame * body.compound->getChildTransform(child), child);
    }
  }

  void cast(const ColliderRecord& record, const btCollisionObject& object,
            const btCollisionShape& target, const btTransform& frame, int child) {
    // The convexity test guards the static_cast to btConvexShape below.
    if (!callback.filter.accepts(record) || !target.isConvex()) return;
    btConvexCast::CastResult result;
    result.m_fraction = callback.m_closestHitFraction;
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast caster(&shape, static_cast<const btConvexShape*>(&target), &simplex);
    // The target's frame is passed as both its start and its end, so it stands still while the
    // shape moves.
    if (!caster.calcTimeOfImpact(from, to, frame, frame, result)) return;
    // A nearly zero normal has no usable direction and would spoil the normalisation below; a hit
    // no nearer than the current best changes nothing.
    if (result.m_normal.length2() <= btScalar(1e-4) || result.m_fraction >= callback.m_closestHitFraction) {
      return;
    }
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalConvexResult hit(&object, child >= 0 ? &info : nullptr,
                                            result.m_normal.normalized(), result.m_hitPoint,
                                            result.m_fraction);
    callback.addSingleResult(hit, true);
    // The fraction is turned back into a distance along the path, the unit best starts in. A
    // fraction of 0.25 on a path 8 long leaves 2 to search.
    best = callback.m_closestHitFraction * length;
  }

  const btConvexShape& shape;
  const btTransform& from;
  const btTransform& to;
  btScalar length;
  SweepCallback& callback;
  btScalar best;
};

}  // namespace

// ---- Shapes and frames -------------------------------------------------------------------

Geometry World::make_geometry(const Collider& c, const Vec3& scale) {
  // A negative scale mirrors the object but does not change its size.
  const Vec3 s = glm::abs(scale);
  Geometry g;
  switch (c.shape_) {
    case Collider::Shape::Box: {
      g.kind = ShapeKind::Box;
      const Vec3 half = glm::max(c.size_ * s * 0.5f, Vec3(k_min_dimension));
      g.half_extents = to_bt(half);
      break;
    }
    case Collider::Shape::Sphere:
      g.kind = ShapeKind::Sphere;
      // A sphere cannot be stretched per axis, so the largest scale is used: scale (1, 3, 2)
      // triples the radius.
      g.radius = std::max(c.radius_ * std::max({s.x, s.y, s.z}), k_min_dimension);
      break;
    case Collider::Shape::Capsule: {
      g.kind = ShapeKind::Capsule;
      g.radius = std::max(c.radius_ * std::max(s.x, s.z), k_min_dimension);
      // height_ counts the round caps. Radius 0.5 and height 2 leave a straight part of 1, so
      // half_height is 0.5; a height of 0.5 is raised to the diameter of 1, leaving half_height 0,
      // which is a sphere.
      const btScalar total = std::max(c.height_ * s.y, 2 * g.radius);
      g.half_height = total / 2 - g.radius;
      break;
    }
  }
  return g;
}

btTransform World::collider_frame(const Collider& c, const Transform& t) {
  // The signed scale is used here, unlike in make_geometry(), so a mirrored object has its
  // collider centre on the mirrored side.
  const Vec3 offset = c.center_ * t.lossy_scale();
  // An upright collider ignores the transform's rotation entirely: its shape stays aligned with
  // the world axes, and so does its centre offset.
  if (c.upright_) return btTransform(btQuaternion::getIdentity(), to_bt(t.position() + offset));
  const Quat q = t.rotation();
  return btTransform(to_bt(q), to_bt(t.position() + q * offset));
}

bool QueryFilter::accepts(const ColliderRecord& record) const {
  if (&record == ignore) return false;
  if (!hit_triggers && record.collider->is_trigger()) return false;
  const int layer = record.object->layer();
  // A layer outside the table is treated as layer 0. The range check also has to come before the
  // shift, which is undefined for negative or too large counts.
  const uint32_t bit = layer >= 0 && layer < LayerMask::k_count ? 1u << layer : 1u;
  if ((layer_mask & bit) == 0) return false;
  // The skip list is searched linearly and comes last, after the cheaper tests have rejected what
  // they can.
  return !skip || std::find(skip->begin(), skip->end(), record.collider) == skip->end();
}

World::World(Engine& engine) : engine(engine) {
  dynamics.setGravity(btVector3(0, btScalar(-9.81), 0));
  // Static colliders are refreshed by hand when their transforms move; the step need not
  // recompute 2,000 unchanged boxes.
  dynamics.setForceUpdateAllAabbs(false);
  // Moved characters and hit boxes look for new broadphase pairs once per step, together,
  // rather than each on its own at every move.
  broadphase.m_deferedcollide = true;
  // There is nothing to mirror yet, so changes made up to now count as handled; adding a collider
  // sets structure_dirty and forces the next sync to look.
  synced_stamp = Transform::latest_change_stamp();
  engine.transform_journal().watch();
}

World::~World() {
  // Objects must leave the Bullet world before the records that own them are destroyed. The
  // isInWorld() test is needed because detach() can leave a body outside the world until its
  // rebuild. Clearing record_ keeps components that live longer than this world from pointing at
  // freed records.
  for (auto& body : body_records) {
    if (body->body->isInWorld()) dynamics.removeRigidBody(body->body.get());
    body->rigidbody->record_ = nullptr;
  }
  for (ColliderRecord* record : standalone) dynamics.removeCollisionObject(record->object_bt.get());
  for (auto& record : collider_records) record->collider->record_ = nullptr;
}

void World::build_shape(ColliderRecord& record) {
  // built_scale remembers the scale baked into the shape, which the refresh functions compare
  // against to decide whether a new shape is needed. Assigning record.shape below frees the former
  // shape, so an object or body using it must be out of the Bullet world by then.
  record.built_scale = glm::abs(record.transform->lossy_scale());
  record.geometry = make_geometry(*record.collider, record.built_scale);
  const Geometry& g = record.geometry;
  switch (g.kind) {
    case ShapeKind::Box: record.shape = std::make_unique<btBoxShape>(g.half_extents); break;
    case ShapeKind::Sphere: record.shape = std::make_unique<btSphereShape>(g.radius); break;
    case ShapeKind::Capsule:
      // Bullet takes the length of the straight part between the caps, not the total height.
      record.shape = std::make_unique<btCapsuleShape>(g.radius, 2 * g.half_height);
      break;
  }
  record.shape->setUserPointer(&record);
}

btTransform World::standalone_frame(const ColliderRecord& record) const {
  return collider_frame(*record.collider, *record.transform);
}

// Gives the pose as Bullet holds it, which can lag behind the transform until the next sync. For a
// collider on a body, the child transform is relative to the centre of mass rather than to the
// body's transform.
btTransform World::current_frame(const ColliderRecord& record) const {
  if (!record.body) return record.object_bt->getWorldTransform();
  const btRigidBody& body = *record.body->body;
  return body.getWorldTransform() *
         record.body->compound->getChildTransform(static_cast<int>(record.slot));
}

// Takes the newest stamp found on the way up to the root, so moving a distant parent also counts
// as moving this transform.
uint64_t World::chain_stamp(const Transform& transform) const {
  uint64_t stamp = 0;
  for (const Transform* t = &transform; t; t = t->parent()) stamp = std::max(stamp, t->change_stamp());
  return stamp;
}

ColliderRecord* World::record_of(const btCollisionObject* object, int child_index) const {
  // The user index says which type the user pointer refers to, so it has to be checked before the
  // cast. Objects with another index yield no record.
  switch (object->getUserIndex()) {
    case k_kind_collider: return static_cast<ColliderRecord*>(object->getUserPointer());
    case k_kind_body: {
      const auto& body = *static_cast<BodyRecord*>(object->getUserPointer());
      // Without a child index a body can be resolved just when it has a single collider; with
      // several the answer would be ambiguous, so the result is null.
      if (child_index < 0 && body.colliders.size() == 1) return body.colliders[0];
      if (child_index < 0 || static_cast<size_t>(child_index) >= body.colliders.size()) return nullptr;
      return body.colliders[static_cast<size_t>(child_index)];
    }
    default: return nullptr;
  }
}

void World::note_broadphase_insert() { ++broadphase_inserts; }

// Waits for at least 64 insertions that also make up a quarter of the standalone colliders: with
// 200 of them 64 are enough, with 1,000 it takes 250. The countdown has step() optimise once more
// on the third step afterwards.
void World::maybe_optimize_broadphase() {
  // A burst of new colliders (a level being built) leaves a lopsided tree: rebuild it once,
  // and again when Bullet has moved the settled ones into its static set.
  if (broadphase_inserts >= 64 && static_cast<size_t>(broadphase_inserts) * 4 >= standalone.size()) {
    broadphase.optimize();
    broadphase_inserts = 0;
    reoptimize_countdown = 3;
  }
}

// ---- Membership --------------------------------------------------------------------------

BodyRecord* World::nearest_body(const Collider& collider, const BodyRecord* excluded) const {
  // Starts at the collider's own object and climbs to the root, so the closest body wins. A
  // Rigidbody that has no record, is being destroyed or is the excluded one is passed over, and
  // the search goes on above it.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (const auto& component : t->game_object().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(component.get());
      if (rb && rb->record_ && rb->record_ != excluded && !rb->destroy_requested()) return rb->record_;
    }
  }
  return nullptr;
}

void World::make_standalone(ColliderRecord& record) {
  build_shape(record);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.shape.get());
  object->setUserPointer(&record);
  object->setUserIndex(k_kind_collider);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still pairs a trigger with other objects but applies no contact forces to it.
  if (record.collider->is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setActivationState(ISLAND_SLEEPING);  // as Bullet does for its own static bodies
  // Shape and pose must both be set before addCollisionObject(), which computes the broadphase box
  // from them.
  object->setWorldTransform(standalone_frame(record));
  record.object_bt = std::move(object);
  dynamics.addCollisionObject(record.object_bt.get(), k_static_group, k_static_mask);
  // Upright colliders are marked as not settling when they enter the query tree.
  record.settles = !record.collider->upright_;
  tree.insert(record, step_count);
  structure_dirty = true;  // the next sync may gather new colliders into the flat tree
  record.body = nullptr;
  // slot has two meanings: the index in standalone while the collider stands alone, and the index
  // in the body's collider list, equal to its compound child index, while it belongs to a body.
  record.slot = standalone.size();
  standalone.push_back(&record);
  record.synced_stamp = Transform::latest_change_stamp();
  note_broadphase_insert();
}

void World::attach_to_body(ColliderRecord& record, BodyRecord& body) {
  record.body = &body;
  record.slot = body.colliders.size();
  body.colliders.push_back(&record);
  // The compound is not touched here. The two flags make the next sync rebuild it, so attaching
  // several colliders costs one rebuild.
  body.shape_dirty = true;
  structure_dirty = true;
}

void World::detach(ColliderRecord& record) {
  if (record.body) {
    BodyRecord& body = *record.body;
    auto& list = body.colliders;
    // Order matters in this list because slots double as child indices, so the gap is closed and
    // the later slots are renumbered rather than swapping in the last entry.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(record.slot));
    for (size_t i = record.slot; i < list.size(); ++i) list[i]->slot = i;
    // The body's compound still points at this shape until its rebuild, which happens
    // before anything reads the compound again; take the body out of the world until then.
    if (body.body->isInWorld()) dynamics.removeRigidBody(body.body.get());
    tree.erase(body);
    body.shape_dirty = true;
    structure_dirty = true;
    record.body = nullptr;
    return;
  }
  // A collider with neither a body nor an object has nothing registered with Bullet or the tree.
  if (!record.object_bt) return;
  tree.erase(record);
  dynamics.removeCollisionObject(record.object_bt.get());
  // The order of standalone does not matter, so the last entry fills the hole. If the record is
  // itself the last, it is assigned to itself and then popped.
  standalone[record.slot] = standalone.back();
  standalone[record.slot]->slot = record.slot;
  standalone.pop_back();
  record.object_bt.reset();
}

void World::add_collider(Collider& collider) {
  if (collider.record_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& record = *owned;
  record.collider = &collider;
  record.object = &collider.game_object();
  record.transform = &collider.transform();
  // owner_slot is the index in collider_records and lets free_record() find the owning pointer
  // without a search. It is separate from slot.
  record.owner_slot = collider_records.size();
  collider_records.push_back(std::move(owned));
  collider.record_ = &record;
  attached[record.transform].colliders.push_back(&record);
  // Keeps the transform's count of physics records right; refresh_subtree() relies on those counts
  // to skip subtrees. free_record() takes the one added here off again.
  record.transform->count_physics(1);
  // Triggers and upright colliders stay standalone even below a Rigidbody, so they add neither
  // mass nor shape to it and follow their own transform during syncs.
  BodyRecord* body = collider.is_trigger() || collider.upright_ ? nullptr : nearest_body(collider, nullptr);
  if (body) {
    attach_to_body(record, *body);
  } else {
    make_standalone(record);
  }
}

void World::free_record(ColliderRecord& record) {
  record.transform->count_physics(-1);
  if (const auto it = attached.find(record.transform); it != attached.end()) {
    auto& list = it->second.colliders;
    list.erase(std::remove(list.begin(), list.end(), &record), list.end());
    // The entry stays as long as a body on the same transform still uses it.
    if (list.empty() && !it->second.body) attached.erase(it);
  }
  auto& owners = collider_records;
  // Copied out first, because the swap changes which record sits at this index. The record goes to
  // the back and pop_back() destroys it, so the reference passed in is dead when this returns.
  const size_t slot = record.owner_slot;
  record.collider->record_ = nullptr;
  if (slot != owners.size() - 1) {
    std::swap(owners[slot], owners.back());
    owners[slot]->owner_slot = slot;
  }
  owners.pop_back();
}

void World::remove_collider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  // Safe to free the shape: a body losing a child stays out of the world until it rebuilds.
  detach(*record);
  free_record(*record);
}

void World::collider_changed(Collider& collider) {
  if (!collider.record_) return;
  // Removing and adding again picks up changes to shape, trigger flag and owning body in one go.
  // The collider gets a new record, so pointers to the old one must not be kept across this call.
  remove_collider(collider);
  add_collider(collider);
}

void World::add_body(Rigidbody& rb) {
  if (rb.record_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& record = *owned;
  record.rigidbody = &rb;
  record.transform = &rb.transform();
  record.slot = body_records.size();
  body_records.push_back(std::move(owned));
  // Has to be set before the loop below, since nearest_body() recognises a body by its record_.
  rb.record_ = &record;
  attached[record.transform].body = &record;
  record.transform->count_physics(1);

  record.compound = std::make_unique<btCompoundShape>();
  // No motion state is given, so poses do not flow back by themselves; write_back() copies them.
  // The compound is still empty at this point and rebuild_body() replaces it, together with the
  // mass and inertia.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, record.compound.get());
  record.body = std::make_unique<btRigidBody>(info);
  record.body->setUserPointer(&record);
  record.body->setUserIndex(k_kind_body);
  // Starts from the velocities stored on the component, which remove_body() saves, so a body that
  // is removed and added again keeps moving.
  record.body->setLinearVelocity(to_bt(rb.velocity_));
  record.body->setAngularVelocity(to_bt(rb.angular_velocity_));

  // Colliders below that now belong to this body rather than to the world or a body above.
  for (Collider* c : rb.game_object().get_components_in_children<Collider>()) {
    ColliderRecord* r = c->record_;
    if (!r || c->is_trigger() || c->upright_) continue;
    // A collider with another body between it and this one belongs to that nearer body and is left
    // alone.
    if (nearest_body(*c, nullptr) != &record) continue;
    detach(*r);
    attach_to_body(*r, record);
  }
  rebuild_body(record);
}

void World::remove_body(Rigidbody& rb) {
  BodyRecord* record = rb.record_;
  if (!record) return;
  // The velocities live in Bullet while the body exists, so they are copied to the component
  // before the record goes.
  rb.velocity_ = to_vec(record->body->getLinearVelocity());
  rb.angular_velocity_ = to_vec(record->body->getAngularVelocity());
  rb.record_ = nullptr;
  record->transform->count_physics(-1);
  if (const auto it = attached.find(record->transform); it != attached.end()) {
    it->second.body = nullptr;
    if (it->second.colliders.empty()) attached.erase(it);
  }
  // The body leaves the Bullet world before its colliders are handed on, because rebuilding their
  // shapes frees those its compound refers to.
  if (record->body->isInWorld()) dynamics.removeRigidBody(record->body.get());
  tree.erase(*record);
  // The list is taken out of the record first, because the loop hands each collider to another
  // owner or frees it.
  const std::vector<ColliderRecord*> colliders = std::move(record->colliders);
  record->colliders.clear();
  // Its colliders go to the next body up, or become static; those on their way out go.
  for (ColliderRecord* r : colliders) {
    r->body = nullptr;
    Collider& c = *r->collider;
    const bool stays = c.is_active_and_enabled() && !c.destroy_requested() &&
                       !c.game_object().destroy_requested();
    if (!stays) {
      // The body link is already cleared and there is no standalone object, so freeing the record
      // is enough and detach() is not needed.
      free_record(*r);
      continue;
    }
    if (BodyRecord* other = nearest_body(c, record)) {
      attach_to_body(*r, *other);
    } else {
      make_standalone(*r);
    }
  }
  const size_t slot = record->slot;
  if (slot != body_records.size() - 1) {
    std::swap(body_records[slot], body_records.back());
    body_records[slot]->slot = slot;
  }
  body_records.pop_back();
}

// Records that the body needs rebuilding and leaves the work to the next sync, so several changes
// in a row cost one rebuild.
void World::body_shape_changed(Rigidbody& rb) {
  if (!rb.record_) return;
  rb.record_->shape_dirty = true;
  structure_dirty = true;
}

void World::apply_body_settings(BodyRecord& record) {
  const Rigidbody& rb = *record.rigidbody;
  btRigidBody& body = *record.body;
  const float dt = engine.time().fixed_delta_time();
  // The conversion depends on the fixed step, so damping set under one step length is exact for
  // that length until the settings are applied again.
  body.setDamping(drag_to_damping(rb.drag_, dt), drag_to_damping(rb.angular_drag_, dt));
  const RigidbodyConstraints c = rb.constraints_;
  auto free_axis = [c](RigidbodyConstraints axis) { return has(c, axis) ? btScalar(0) : btScalar(1); };
  body.setLinearFactor(btVector3(free_axis(RigidbodyConstraints::FreezePositionX),
                                 free_axis(RigidbodyConstraints::FreezePositionY),
                                 free_axis(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(free_axis(RigidbodyConstraints::FreezeRotationX),
                                  free_axis(RigidbodyConstraints::FreezeRotationY),
                                  free_axis(RigidbodyConstraints::FreezeRotationZ)));
  // The factors scale later forces and impulses but not the velocity a body already has, so motion
  // along a frozen axis is removed here.
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  if (rb.use_gravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamics.getGravity());
  } else {
    // The flag keeps Bullet from handing the world's gravity to this body when it is added or when
    // the world's gravity changes.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setSleepingThresholds(k_sleep_linear, k_sleep_angular);
  // Small fast bodies get a swept sphere so they do not tunnel through thin walls.
  btVector3 min, max;
  record.compound->getAabb(btTransform::getIdentity(), min, max);
  const btVector3 size = max - min;
  // The floor of 0.01 covers a body without colliders, whose box has no size. A smallest side of
  // 0.2 gives a motion threshold of 0.1 per step and a swept radius of 0.08.
  const btScalar smallest = std::max(std::min({size.x(), size.y(), size.z()}), btScalar(0.01));
  body.setCcdMotionThreshold(smallest * btScalar(0.5));
  body.setCcdSweptSphereRadius(smallest * btScalar(0.4));
}

void World::rebuild_body(BodyRecord& record) {
  Rigidbody& rb = *record.rigidbody;
  btRigidBody& body = *record.body;
  // Bullet caches boxes and contact pairs for the old shape, so the body is taken out before
  // shape, mass or flags change and is added again at the end.
  if (body.isInWorld()) dynamics.removeRigidBody(&body);
  tree.erase(record);

  const btTransform pose = pose_of(*record.transform);
  const btTransform pose_inverse = pose.inverse();
  const uint64_t now = Transform::latest_change_stamp();
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<btScalar> masses;
  btScalar total_volume = 0;
  for (ColliderRecord* r : record.colliders) {
    build_shape(*r);
    // The collider's pose relative to the body's transform. refresh_body() compares against it
    // later to notice a child object that has moved.
    r->local = pose_inverse * standalone_frame(*r);
    r->synced_stamp = now;
    compound->addChildShape(r->local, r->shape.get());
    masses.push_back(geometry_volume(r->geometry));
    total_volume += masses.back();
  }

  const btScalar mass = rb.is_kinematic_ ? btScalar(0) : btScalar(rb.mass_);
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(0, 0, 0);
  if (mass > 0 && !masses.empty()) {
    for (btScalar& m : masses) {
      // Mass is shared out by volume, as if the density were uniform: mass 10 over volumes 1 and 3
      // gives 2.5 and 7.5. When the total volume is next to nothing, each collider gets an equal
      // share, which avoids dividing by zero.
      m = total_volume > btScalar(1e-12) ? mass * m / total_volume
                                         : mass / static_cast<btScalar>(masses.size());
    }
    // Bullet expects a body's origin at its centre of mass with axes along the principal axes of
    // inertia. principal is that frame seen from the transform; the children are moved by its
    // inverse so they stay where they were in the world.
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btTransform principal_inverse = principal.inverse();
    for (size_t i = 0; i < record.colliders.size(); ++i) {
      compound->updateChildTransform(static_cast<int>(i), principal_inverse * record.colliders[i]->local,
                                     false);
    }
    // The updates above pass false to put off the box computation, so it is done once here for all
    // children.
    compound->recalculateLocalAabb();
  } else if (mass > 0) {
    inertia = btVector3(1, 1, 1) * (mass * btScalar(0.1));  // a solid ball half a metre across
  } else {
    for (size_t i = 0; i < record.colliders.size(); ++i) {
      compound->updateChildTransform(static_cast<int>(i), record.colliders[i]->local, false);
    }
  }
  record.principal = principal;
  // The body is pointed at the new compound before the next line frees the old one.
  body.setCollisionShape(compound.get());
  record.compound = std::move(compound);

  body.setMassProps(mass, inertia);
  // Read after setMassProps(), because that call sets or clears Bullet's static flag according to
  // the mass.
  int flags = body.getCollisionFlags();
  if (rb.is_kinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body is moved by its transform and must not fall asleep. Going back needs
    // forceActivationState() as well, since setActivationState() does not leave
    // DISABLE_DEACTIVATION.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  // The body sits at the centre of mass, so principal is applied after the transform's pose;
  // write_back() multiplies by its inverse to return.
  const btTransform world_pose = pose * principal;
  body.setCenterOfMassTransform(world_pose);
  // Making both poses equal keeps Bullet from deriving a velocity from the jump between the old
  // pose and the new one.
  body.setInterpolationWorldTransform(world_pose);
  body.updateInertiaTensor();
  apply_body_settings(record);
  // Bullet chooses the collision group from the static and kinematic flags at this point, so they
  // have to be final before the call.
  dynamics.addRigidBody(&body);
  tree.insert(record);
  if (!rb.use_gravity_) body.setGravity(btVector3(0, 0, 0));
  body.activate(true);

  // The new baseline: without it the next refresh would take the pose just applied for a fresh
  // move.
  record.last_position = record.transform->position();
  record.last_rotation = record.transform->rotation();
  record.built_scale = glm::abs(record.transform->lossy_scale());
  record.synced_stamp = now;
  record.shape_dirty = false;
}

// ---- Sync --------------------------------------------------------------------------------

void World::refresh_standalone(ColliderRecord& record) {
  btCollisionObject& object = *record.object_bt;
  const Vec3 scale = glm::abs(record.transform->lossy_scale());
  // A changed scale needs a new shape, and building it frees the old one, so the object is out of
  // the Bullet world meanwhile. A plain move keeps the shape and updates just the pose and box.
  if (!same_vec(scale, record.built_scale, 1e-6f)) {
    dynamics.removeCollisionObject(&object);
    build_shape(record);
    object.setCollisionShape(record.shape.get());
    object.setWorldTransform(standalone_frame(record));
    dynamics.addCollisionObject(&object, k_static_group, k_static_mask);
    tree.moved(record, step_count);
  } else {
    const btTransform frame = standalone_frame(record);
    // A newer stamp does not prove that the pose differs, so the frames are compared before the
    // broadphase and the tree are touched.
    if (!same_frame(frame, object.getWorldTransform())) {
      object.setWorldTransform(frame);
      dynamics.updateSingleAabb(&object);
      tree.moved(record, step_count);
    }
  }
  record.synced_stamp = Transform::latest_change_stamp();
}

void World::refresh_body(BodyRecord& record) {
  const Transform& t = *record.transform;
  const btTransform pose = pose_of(t);
  if (!same_vec(glm::abs(t.lossy_scale()), record.built_scale, 1e-6f)) record.shape_dirty = true;
  if (!record.shape_dirty) {
    // Colliders on child objects may have moved relative to the body.
    const btTransform pose_inverse = pose.inverse();
    for (ColliderRecord* r : record.colliders) {
      // A collider on the body's own transform moves rigidly with it, and the scale check above
      // already covers it.
      if (r->transform == record.transform) continue;
      if (!same_vec(glm::abs(r->transform->lossy_scale()), r->built_scale, 1e-6f) ||
          !same_frame(pose_inverse * standalone_frame(*r), r->local)) {
        record.shape_dirty = true;
        break;
      }
    }
  }
  // The rebuild also places the body at the transform's current pose, so nothing remains to be
  // done after it.
  if (record.shape_dirty) {
    rebuild_body(record);
    return;
  }
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // Compares with the pose last exchanged with Bullet, so poses that write_back() stored are not
  // mistaken for moves made by the game. Shifts below the tolerance leave the baseline alone, so
  // slow drift adds up until it is noticed.
  if (!same_vec(position, record.last_position, 1e-6f) || !same_rotation(rotation, record.last_rotation)) {
    btRigidBody& body = *record.body;
    const btTransform world_pose = pose * record.principal;
    body.setWorldTransform(world_pose);
    // A kinematic body keeps its previous pose as the interpolation start, so the step
    // derives the velocity it pushes others with; a dynamic one is simply put there.
    if (!record.rigidbody->is_kinematic_) body.setInterpolationWorldTransform(world_pose);
    body.activate(true);
    dynamics.updateSingleAabb(&body);
    tree.moved(record);
    record.last_position = position;
    record.last_rotation = rotation;
  }
  record.synced_stamp = Transform::latest_change_stamp();
}

void World::refresh_if_moved(ColliderRecord& record) {
  if (chain_stamp(*record.transform) > record.synced_stamp) refresh_standalone(record);
}

void World::refresh_if_moved(BodyRecord& record) {
  // A body needs a look when its own parent chain changed or when one of its colliders on another
  // transform did; the loop stops at the first such collider.
  bool moved = record.shape_dirty || chain_stamp(*record.transform) > record.synced_stamp;
  for (size_t i = 0; !moved && i < record.colliders.size(); ++i) {
    const ColliderRecord& r = *record.colliders[i];
    moved = r.transform != record.transform && chain_stamp(*r.transform) > record.synced_stamp;
  }
  if (moved) refresh_body(record);
}

void World::sync() {
  const uint64_t latest = Transform::latest_change_stamp();
  // Makes repeated queries cheap: with no transform changed and no structural change, a sync ends
  // here.
  if (latest == synced_stamp && !structure_dirty) return;
  engine.transform_journal().take(changed);
  // A handful of moved things are refreshed where they hang; after a scene's worth of
  // changes (or new colliders and bodies) one pass over everything is cheaper.
  constexpr size_t k_walks_per_record = 4;
  // With 100 records, 26 changed transforms make 104 and lead to the full pass, while 25 are still
  // walked one by one. A structural change forces the full pass, because new or dirty records may
  // hang under transforms that did not move.
  if (structure_dirty || changed.size() * k_walks_per_record > standalone.size() + body_records.size()) {
    for (ColliderRecord* record : standalone) refresh_if_moved(*record);
    for (auto& body : body_records) refresh_if_moved(*body);
  } else {
    for (const Transform* t : changed) refresh_subtree(*t);
  }
  changed.clear();
  structure_dirty = false;
  // Stores the stamp read at the top rather than a new one, so a change made since then would
  // still be seen by the next sync.
  synced_stamp = latest;
  maybe_optimize_broadphase();
  if (tree.wants_rebuild()) tree.maintain(step_count);
}

void World::refresh_subtree(const Transform& t) {
  if (t.physics_below() == 0) return;
  // Only transforms that carry a collider or body themselves have an entry in which the list can
  // be cached; for others the subtree is walked each time.
  const auto it = t.physics_here() > 0 ? attached.find(&t) : attached.end();
  if (it == attached.end()) {
    int left = t.physics_below();
    visit_attached_below(t, left, [this](const Attached& on) { refresh_attached(on); });
    return;
  }
  // A character, a vehicle: the same hierarchy moves frame after frame.
  Attached& top = it->second;
  // The cached list holds pointers to entries of attached and is reused until the layout stamp
  // differs, which means it has to be gathered again.
  if (top.hierarchy_layout != Transform::physics_layout()) {
    top.hierarchy.clear();
    int left = t.physics_below();
    visit_attached_below(t, left, [&top](const Attached& on) { top.hierarchy.push_back(&on); });
    top.hierarchy_layout = Transform::physics_layout();
  }
  for (const Attached* on : top.hierarchy) refresh_attached(*on);
}

// Visits a transform before its children. left is shared through the recursion and counts the
// records still to be met: with 3 in the subtree, a node holding 2 leaves 1, and once it reaches 0
// the remaining siblings are skipped at each level.
template <class Visit>
void World::visit_attached_below(const Transform& t, int& left, const Visit& visit) const {
  if (t.physics_below() == 0) return;  // a soldier's arms and gun hold no collider
  if (t.physics_here() > 0) {
    if (const auto it = attached.find(&t); it != attached.end()) visit(it->second);
    left -= t.physics_here();
  }
  // Once every record the subtree holds has been met, the rest of it holds none.
  for (const Transform* child : t.children()) {
    if (left <= 0) return;
    visit_attached_below(*child, left, visit);
  }
}

void World::refresh_attached(const Attached& on) {
  for (ColliderRecord* record : on.colliders) {
    // A collider on a body refreshes the whole body. When several colliders share it, the first
    // refresh brings its stamp up to date and the later calls find nothing to do.
    if (record->body) refresh_if_moved(*record->body);
    else if (record->object_bt) refresh_if_moved(*record);
  }
  if (on.body) refresh_if_moved(*on.body);
}

// stamp_before is the latest change stamp from before the caller moved the transform. If the world
// was not in sync at that stamp, other changes are still waiting, and advancing synced_stamp would
// hide them, so the work is left to the next sync.
void World::note_own_move(uint64_t stamp_before, const Transform& moved) {
  // When only this transform changed since the world was in sync, refreshing what hangs
  // below it (hit boxes, a carried weapon) keeps it in sync without looking any further.
  if (synced_stamp != stamp_before || structure_dirty) return;
  refresh_subtree(moved);
  synced_stamp = Transform::latest_change_stamp();
}

void World::write_back() {
  for (auto& owned : body_records) {
    BodyRecord& record = *owned;
    Transform& t = *record.transform;
    btRigidBody& body = *record.body;
    if (record.rigidbody->is_kinematic_) {
      // A kinematic body without a requested target was not moved by the step, so its transform
      // stays as it is.
      if (!record.has_move_position && !record.has_move_rotation) continue;
      if (record.has_move_position) t.set_position(record.move_position);
      if (record.has_move_rotation) t.set_rotation(record.move_rotation);
      record.has_move_position = record.has_move_rotation = false;
    } else {
      // Skipping sleeping bodies leaves their transforms unstamped, so a scene at rest causes no
      // sync work.
      if (!body.isActive()) continue;
      // Undoes the centre-of-mass shift that rebuild_body() applied, giving the pose of the
      // transform itself.
      const btTransform pose = body.getWorldTransform() * record.principal.inverse();
      t.set_position(to_vec(pose.getOrigin()));
      t.set_rotation(to_quat(pose.getRotation()));
    }
    tree.moved(record);
    // Recorded after the transform has been set, so the next sync does not push the same pose back
    // and wake the body. Triggers below the body do see a newer stamp in their parent chain and
    // are refreshed then.
    record.last_position = t.position();
    record.last_rotation = t.rotation();
    record.synced_stamp = Transform::latest_change_stamp();
  }
}

void World::step(float dt) {
  // Moves made by the game since the last step must reach Bullet before it simulates.
  sync();
  for (auto& owned : body_records) {
    BodyRecord& record = *owned;
    if (!record.rigidbody->is_kinematic_ || (!record.has_move_position && !record.has_move_rotation)) {
      continue;
    }
    const Transform& t = *record.transform;
    const Vec3 p = record.has_move_position ? record.move_position : t.position();
    const Quat q = record.has_move_rotation ? record.move_rotation : t.rotation();
    // Sets the target pose but leaves the interpolation pose at the start, so Bullet derives from
    // the two the velocity with which the body pushes others. A part without a target keeps the
    // transform's current value.
    record.body->setWorldTransform(btTransform(to_bt(q), to_bt(p)) * record.principal);
  }
  // Zero substeps makes Bullet advance once by exactly dt instead of dividing the time into steps
  // of its own.
  dynamics.stepSimulation(dt, 0);
  ++step_count;
  write_back();
  // The tree is maintained after write_back(), once the bodies that moved have been reported to
  // it.
  tree.maintain(step_count);
  if (reoptimize_countdown > 0 && --reoptimize_countdown == 0) broadphase.optimize();
}

// ---- Queries -----------------------------------------------------------------------------

bool World::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                    const QueryFilter& filter, RaycastHit* hit) {
  const float len = glm::length(direction);
  // The negated comparisons also reject NaN, which a plain <= would let through.
  if (!(len > 1e-12f) || !(max_distance > 0.0f)) return false;
  sync();
  const btVector3 from = to_bt(origin);
  // With a unit direction, t along the ray is the distance itself.
  const btVector3 dir = to_bt(direction / len);
  btVector3 min, max;
  broadphase.getBroadphaseAabb(min, max);
  // An infinite range is cut down to the point where the ray leaves the box around all broadphase
  // objects, which keeps the arithmetic finite. A result of zero or less means there is nothing
  // ahead to hit.
  const btScalar reach = clip_to_box(from, dir, std::min(max_distance, BT_LARGE_FLOAT), min, max);
  if (reach <= 0) return false;
  RayCallback callback(from, dir, reach, filter, nullptr);
  tree.ray(TreeRay(from, dir), callback, filter.layer_mask);
  if (!callback.hit_record) return false;
  if (hit) *hit = make_hit(*callback.hit_record, from + dir * callback.best, callback.hit_normal, callback.best);
  return true;
}

std::vector<RaycastHit> World::raycast_all(const Vec3& origin, const Vec3& direction,
                                           float max_distance, const QueryFilter& filter) {
  std::vector<RaycastHit> hits;
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(max_distance > 0.0f)) return hits;
  sync();
  const btVector3 from = to_bt(origin);
  const btVector3 dir = to_bt(direction / len);
  btVector3 min, max;
  broadphase.getBroadphaseAabb(min, max);
  const btScalar reach = clip_to_box(from, dir, std::min(max_distance, BT_LARGE_FLOAT), min, max);
  if (reach <= 0) return hits;
  RayCallback callback(from, dir, reach, filter, &hits);
  tree.ray(TreeRay(from, dir), callback, filter.layer_mask);
  // Leaves are visited by the distance of their boxes, which need not match the exact hit
  // distances, so the hits are sorted at the end. Hits at equal distance come in no particular
  // order.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> World::overlap_sphere(const Vec3& center, float radius,
                                             const QueryFilter& filter, bool first_only) {
  // Rejects negative and NaN radii; a radius of zero is allowed and tests a single point.
  if (!(radius >= 0.0f)) return {};
  sync();
  const btVector3 c = to_bt(center);
  const btVector3 r(radius, radius, radius);
  OverlapCallback callback(c, radius, filter, first_only);
  // The tree finds candidates by the box around the sphere, and the callback then tests the sphere
  // exactly.
  tree.overlap(c - r, c + r, callback, filter.layer_mask);
  // found is a member of the callback, so it would be copied without the explicit move.
  return std::move(callback.found);
}

bool World::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                        float max_distance, QueryFilter filter, RaycastHit* hit) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(max_distance > 0.0f) || !(radius >= 0.0f)) return false;
  sync();
  const btVector3 from = to_bt(origin);
  const btVector3 dir = to_bt(direction / len);
  btVector3 min, max;
  broadphase.getBroadphaseAabb(min, max);
  // The sphere can touch a collider while its centre is still a radius outside the box, so the box
  // grows by that much.
  const btVector3 grow(radius, radius, radius);
  const btScalar reach =
      clip_to_box(from, dir, std::min(max_distance, BT_LARGE_FLOAT), min - grow, max + grow);
  if (reach <= 0) return false;
  // Colliders the sphere starts in are left out, so a cast from inside a trigger volume or
  // a wall still reports what lies beyond.
  std::vector<const Collider*> inside;
  for (Collider* c : overlap_sphere(origin, radius, filter, false)) inside.push_back(c);
  // filter was taken by value so that this pointer to a local list stays within the call.
  filter.skip = &inside;
  const btSphereShape sphere(std::max(btScalar(radius), k_min_dimension));
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), from + dir * reach);
  const SweepResult result = sweep(sphere, start, end, filter, true);
  if (!result.hit) return false;
  // The distance is how far the centre travelled, not how far the contact point lies from the
  // origin: a fraction of 0.25 with a reach of 40 gives 10.
  if (hit) *hit = make_hit(*result.record, result.point, result.normal, result.fraction * reach);
  return true;
}

SweepResult World::sweep(const btConvexShape& shape, const btTransform& from,
                         const btTransform& to, const QueryFilter& filter, bool ignore_receding) {
  const btVector3 motion = to.getOrigin() - from.getOrigin();
  // Motion shorter than 1e-7 has no dependable direction, and dividing by its length below would
  // fail, so it counts as no hit. Callers must have synced already, as this function does not.
  if (motion.length2() < btScalar(1e-14)) return {};
  SweepCallback callback(*this, filter, motion, ignore_receding);
  btVector3 lo, hi;
  // The box is taken at the start rotation with the position left out, so half describes the
  // shape's size and the tree can sweep it along the path.
  shape.getAabb(btTransform(from.getBasis()), lo, hi);
  const btVector3 half = (hi - lo) * btScalar(0.5);
  const btScalar length = motion.length();
  SweepVisitor visitor{shape, from, to, length, callback, length};
  tree.ray(TreeSweep(from.getOrigin(), motion / length, half), visitor, filter.layer_mask);
  return callback.result;
}

}  // namespace physics_detail

// ---- PhysicsWorld ------------------------------------------------------------------------

using physics_detail::QueryFilter;

namespace {
QueryFilter filter_for(uint32_t mask, QueryTriggers triggers) {
  QueryFilter filter;
  filter.layer_mask = mask;
  filter.hit_triggers = triggers == QueryTriggers::Collide;
  return filter;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : world_(std::make_unique<physics_detail::World>(engine)) {
  // The hook captures this, so the object must stay alive for as long as the engine runs its fixed
  // steps.
  engine.add_fixed_step_hook([this, &engine] { simulate(engine.time().fixed_delta_time()); });
}

// Defined here because deleting world_ needs the complete World type.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return physics_detail::to_vec(world_->dynamics.getGravity()); }

void PhysicsWorld::set_gravity(const Vec3& gravity) {
  world_->dynamics.setGravity(physics_detail::to_bt(gravity));
  for (auto& body : world_->body_records) body->body->activate(true);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  return world_->raycast(origin, direction, max_distance, filter_for(layer_mask, triggers), &hit);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                           uint32_t layer_mask, QueryTriggers triggers) {
  return world_->raycast(origin, direction, max_distance, filter_for(layer_mask, triggers), nullptr);
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float max_distance,
                           uint32_t layer_mask, QueryTriggers triggers) {
  return raycast(ray.origin, ray.direction, hit, max_distance, layer_mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction,
                                                  float max_distance, uint32_t layer_mask,
                                                  QueryTriggers triggers) {
  return world_->raycast_all(origin, direction, max_distance, filter_for(layer_mask, triggers));
}

bool PhysicsWorld::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                            uint32_t layer_mask, QueryTriggers triggers) {
  // The direction is not normalised here, since raycast() does that. A line from (0, 0, 0) to (0,
  // 0, 5) passes direction (0, 0, 5) with range 5; equal ends give range 0 and therefore no hit.
  return raycast(start, end - start, hit, glm::length(end - start), layer_mask, triggers);
}

bool PhysicsWorld::linecast(const Vec3& start, const Vec3& end, uint32_t layer_mask,
                            QueryTriggers triggers) {
  return raycast(start, end - start, glm::length(end - start), layer_mask, triggers);
}

bool PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                               RaycastHit& hit, float max_distance, uint32_t layer_mask,
                               QueryTriggers triggers) {
  return world_->sphere_cast(origin, radius, direction, max_distance,
                             filter_for(layer_mask, triggers), &hit);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const Vec3& center, float radius,
                                                    uint32_t layer_mask, QueryTriggers triggers) {
  return world_->overlap_sphere(center, radius, filter_for(layer_mask, triggers), false);
}

bool PhysicsWorld::check_sphere(const Vec3& center, float radius, uint32_t layer_mask,
                                QueryTriggers triggers) {
  return !world_->overlap_sphere(center, radius, filter_for(layer_mask, triggers), true).empty();
}

void PhysicsWorld::sync_transforms() { world_->sync(); }

void PhysicsWorld::simulate(float dt) {
  // A step of zero or less does nothing at all, not even a sync; queries made in the meantime
  // still sync on their own.
  if (dt > 0.0f) world_->step(dt);
}

}  // namespace ih
