/*
 * Forwards static calls to the PhysicsWorld service of the current engine, with the arguments
 * passed on unchanged. No state is kept here: world() looks the service up again on each call, so
 * switching the current engine redirects the next call. The functions need a current engine to be
 * set.
 */
#include "engine/physics/physics.h"

namespace ih {

// Callers that keep this reference stay tied to the engine that was current when they asked,
// unlike callers that go through the functions below.
PhysicsWorld& Physics::world() { return Engine::current().service<PhysicsWorld>(); }
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::set_gravity(const Vec3& gravity) { world().set_gravity(gravity); }

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  return world().raycast(origin, direction, hit, max_distance, layer_mask, triggers);
}

// Without a hit record the caller learns just whether something was struck; the world still runs
// the same nearest-hit search.
bool Physics::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                      uint32_t layer_mask, QueryTriggers triggers) {
  return world().raycast(origin, direction, max_distance, layer_mask, triggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float max_distance, uint32_t layer_mask,
                      QueryTriggers triggers) {
  return world().raycast(ray, hit, max_distance, layer_mask, triggers);
}

std::vector<RaycastHit> Physics::raycast_all(const Vec3& origin, const Vec3& direction,
                                             float max_distance, uint32_t layer_mask,
                                             QueryTriggers triggers) {
  return world().raycast_all(origin, direction, max_distance, layer_mask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, uint32_t layer_mask,
                       QueryTriggers triggers) {
  return world().linecast(start, end, hit, layer_mask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, uint32_t layer_mask,
                       QueryTriggers triggers) {
  return world().linecast(start, end, layer_mask, triggers);
}

bool Physics::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                          RaycastHit& hit, float max_distance, uint32_t layer_mask,
                          QueryTriggers triggers) {
  return world().sphere_cast(origin, radius, direction, hit, max_distance, layer_mask, triggers);
}

std::vector<Collider*> Physics::overlap_sphere(const Vec3& center, float radius,
                                               uint32_t layer_mask, QueryTriggers triggers) {
  return world().overlap_sphere(center, radius, layer_mask, triggers);
}

bool Physics::check_sphere(const Vec3& center, float radius, uint32_t layer_mask,
                           QueryTriggers triggers) {
  return world().check_sphere(center, radius, layer_mask, triggers);
}

// Queries and the fixed step already sync by themselves, so this suits code that wants Bullet's
// state brought up to date at a moment of its own choosing.
void Physics::sync_transforms() { world().sync_transforms(); }

}  // namespace ih
