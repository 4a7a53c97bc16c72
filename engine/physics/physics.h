/*
 * Declares the static query calls and their default arguments. Rays, lines and sphere casts start
 * from k_default_raycast_layers, while the overlap checks start from k_all_layers, and triggers
 * are ignored unless the caller asks for them.
 */
#pragma once
// Physics: static façade over the current engine's PhysicsWorld, so game code writes
// `Physics::raycast(origin, direction, hit, range, mask)`.
#include "engine/physics/physics_world.h"

namespace ih {

struct Physics {
  static PhysicsWorld& world();
  static Vec3 gravity();
  static void set_gravity(const Vec3& gravity);

  static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float max_distance = k_infinite_distance,
                      uint32_t layer_mask = k_default_raycast_layers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  // The third argument is the distance. An integer mask passed there converts silently to float,
  // so give max_distance explicitly whenever a mask follows.
  static bool raycast(const Vec3& origin, const Vec3& direction,
                      float max_distance = k_infinite_distance,
                      uint32_t layer_mask = k_default_raycast_layers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static bool raycast(const Ray& ray, RaycastHit& hit, float max_distance = k_infinite_distance,
                      uint32_t layer_mask = k_default_raycast_layers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  // Hits come back sorted by distance, nearest first; the vector is empty when nothing is struck.
  static std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction,
                                             float max_distance = k_infinite_distance,
                                             uint32_t layer_mask = k_default_raycast_layers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
  // The hit distance is measured from start, and a line of zero length hits nothing.
  static bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                       uint32_t layer_mask = k_default_raycast_layers,
                       QueryTriggers triggers = QueryTriggers::Ignore);
  static bool linecast(const Vec3& start, const Vec3& end,
                       uint32_t layer_mask = k_default_raycast_layers,
                       QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders the sphere already overlaps at origin are left out of the result.
  static bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                          RaycastHit& hit, float max_distance = k_infinite_distance,
                          uint32_t layer_mask = k_default_raycast_layers,
                          QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                               uint32_t layer_mask = k_all_layers,
                                               QueryTriggers triggers = QueryTriggers::Ignore);
  // Stops looking at further candidates after the first match, so it costs less than testing
  // overlap_sphere() for emptiness.
  static bool check_sphere(const Vec3& center, float radius, uint32_t layer_mask = k_all_layers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
  static void sync_transforms();
};

}  // namespace ih
