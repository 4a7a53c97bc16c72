#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld and the records that tie
// colliders and rigid bodies to Bullet objects. Game code never includes this header.
//
// Every collider in the world has a ColliderRecord. A collider with a Rigidbody on its object
// or a parent is a child shape of that body's compound; any other collider (and every trigger
// and character controller) is a standalone static collision object that follows its
// transform. Transforms carry change stamps, so finding what moved costs a few loads per
// collider, and nothing at all when no transform changed since the last look; the engine's
// transform journal names what changed, so a few moved things cost a few refreshes however
// big the level.
//
// Bullet simulates and finds contacts; our own queries (rays, overlaps, shape casts) walk
// the QueryTree and test the shapes exactly, which is both faster and exact at the surface.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/query_tree.h"
#include "engine/physics/raycast_hit.h"

namespace ih {

class Collider;
class Engine;
class Object;
class Rigidbody;
class Transform;

namespace physics_detail {

/// What a Bullet collision object's user pointer is (kept in its user index).
enum ObjectKind : int { k_kind_none = 0, k_kind_collider = 1, k_kind_body = 2 };

enum class ShapeKind { Box, Sphere, Capsule };

/// A shape in world units around its own frame; capsules run along their local Y.
struct Geometry {
  ShapeKind kind = ShapeKind::Box;
  btVector3 half_extents{0.5f, 0.5f, 0.5f};
  btScalar radius = 0.5f;
  btScalar half_height = 0.5f;  // capsule: half the straight part
};

struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Transform* transform = nullptr;
  BodyRecord* body = nullptr;  // null: standalone
  Geometry geometry;
  Vec3 built_scale{1, 1, 1};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object_bt;  // standalone only
  btTransform local = btTransform::getIdentity();  // in a body: shape frame in the body's frame
  uint64_t synced_stamp = 0;
  size_t slot = 0;        // index in World::standalone or BodyRecord::colliders
  size_t owner_slot = 0;  // index in World::collider_records
  // Place in the query tree (standalone colliders only).
  TreeLeaf leaf;
  int flat_slot = -1;
  btDbvtNode* mover = nullptr;
  size_t mover_slot = 0;
  int mover_layer = 0;  // which of the dynamic trees holds it
  bool settles = true;  // false for characters, which move all the time
  bool ever_moved = false;
  int created_step = 0;
  int moved_step = 0;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  std::vector<ColliderRecord*> colliders;  // child i of the compound is colliders[i]
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  /// Centre of mass and principal axes in the transform's frame (rigid, world units).
  btTransform principal = btTransform::getIdentity();
  Vec3 last_position{0, 0, 0};
  Quat last_rotation{1, 0, 0, 0};
  Vec3 built_scale{1, 1, 1};
  uint64_t synced_stamp = 0;
  bool shape_dirty = true;
  bool has_move_position = false;
  bool has_move_rotation = false;
  Vec3 move_position{0, 0, 0};
  Quat move_rotation{1, 0, 0, 0};
  size_t slot = 0;
  TreeLeaf leaf;
  btDbvtNode* mover = nullptr;
};

/// What sits on one transform that has a collider or a body.
struct Attached {
  std::vector<ColliderRecord*> colliders;
  BodyRecord* body = nullptr;
  // What sits on this transform and below it, found once per physics layout (see
  // Transform::physics_layout) rather than looked for each time the hierarchy moves.
  std::vector<const Attached*> hierarchy;
  uint64_t hierarchy_layout = ~uint64_t(0);
};

/// What a query accepts.
struct QueryFilter {
  uint32_t layer_mask = 0xffffffffu;
  bool hit_triggers = false;
  const ColliderRecord* ignore = nullptr;
  const std::vector<const Collider*>* skip = nullptr;

  bool accepts(const ColliderRecord& record) const;
};

/// The closest hit of a sweep, in Bullet terms.
struct SweepResult {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  ColliderRecord* record = nullptr;
};

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// The physics state of one engine: Bullet's world, the records of what is in it and the
/// tree that queries search.
struct World {
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Membership (called by the components) ---------------------------------------------
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  /// Size, centre or trigger flag changed: rebuild the collider's shape.
  void collider_changed(Collider& collider);
  void add_body(Rigidbody& rigidbody);
  void remove_body(Rigidbody& rigidbody);
  /// Mass or kinematic flag changed: rebuild mass properties before the next use.
  void body_shape_changed(Rigidbody& rigidbody);
  /// Damping, factors, gravity flag: applied at once.
  void apply_body_settings(BodyRecord& record);

  // ---- Keeping Bullet in step with the transforms ----------------------------------------
  /// Pushes every moved static, kinematic, teleported or rebuilt thing into Bullet.
  void sync();
  /// After a character controller moved only its own transform and updated its own object
  /// (and stamped it synced), the world stays in sync when it was before, so the next query
  /// has nothing to do.
  void note_own_move(uint64_t stamp_before, const Transform& moved);
  /// Refreshes whatever moved among the colliders and bodies on `t` and below (and the
  /// bodies those colliders belong to).
  void refresh_subtree(const Transform& t);
  /// Calls `visit` with what sits on each transform from `t` down; `left` counts the records
  /// still to be met below, and the walk ends once they all have been.
  template <class Visit>
  void visit_attached_below(const Transform& t, int& left, const Visit& visit) const;
  /// Refreshes what moved among the colliders and bodies on one transform.
  void refresh_attached(const Attached& on);
  /// Refreshes a standalone collider or a body when its transforms moved since it was synced.
  void refresh_if_moved(ColliderRecord& record);
  void refresh_if_moved(BodyRecord& record);
  void step(float dt);

  // ---- Queries ---------------------------------------------------------------------------
  bool raycast(const Vec3& origin, const Vec3& direction, float max_distance,
               const QueryFilter& filter, RaycastHit* hit);
  std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction,
                                      float max_distance, const QueryFilter& filter);
  std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                        const QueryFilter& filter, bool first_only);
  bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                   QueryFilter filter, RaycastHit* hit);
  /// Closest hit of a convex shape swept from one pose to another (no sync: callers do it).
  SweepResult sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                    const QueryFilter& filter, bool ignore_receding);

  // ---- Helpers ---------------------------------------------------------------------------
  /// Builds the geometry and Bullet shape of a collider for its current scale.
  void build_shape(ColliderRecord& record);
  /// World frame of a standalone collider's shape from its transform.
  btTransform standalone_frame(const ColliderRecord& record) const;
  /// World frame of any record's shape as Bullet has it now.
  btTransform current_frame(const ColliderRecord& record) const;
  void refresh_standalone(ColliderRecord& record);
  void refresh_body(BodyRecord& record);
  void rebuild_body(BodyRecord& record);
  void make_standalone(ColliderRecord& record);
  void attach_to_body(ColliderRecord& record, BodyRecord& body);
  /// Takes a record out of whatever holds it (the world or a body), keeping the record.
  void detach(ColliderRecord& record);
  /// Forgets a detached record and tells its collider.
  void free_record(ColliderRecord& record);
  BodyRecord* nearest_body(const Collider& collider, const BodyRecord* excluded) const;
  void write_back();
  void note_broadphase_insert();
  void maybe_optimize_broadphase();
  uint64_t chain_stamp(const Transform& transform) const;
  ColliderRecord* record_of(const btCollisionObject* object, int child_index) const;
  /// Shape and frame of a collider as it would enter the world now.
  static Geometry make_geometry(const Collider& collider, const Vec3& scale);
  static btTransform collider_frame(const Collider& collider, const Transform& transform);

  Engine& engine;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<ColliderRecord>> collider_records;  // owner
  std::vector<std::unique_ptr<BodyRecord>> body_records;          // owner, in slot order
  std::vector<ColliderRecord*> standalone;
  std::unordered_map<const Transform*, Attached> attached;
  std::vector<Transform*> changed;  // taken from the journal by sync
  uint64_t synced_stamp = 0;
  bool structure_dirty = false;
  int broadphase_inserts = 0;
  int reoptimize_countdown = 0;
  QueryTree tree;       // what queries search
  int step_count = 0;   // fixed steps simulated so far
};

}  // namespace physics_detail
}  // namespace ih
