#pragma once
// Private to engine/physics: exact ray, overlap and bounds tests on the three collider
// shapes. Queries use these instead of Bullet's iterative casts: they are faster and put
// hits exactly on the surface.
#include "engine/physics/physics_world_impl.h"

namespace ih::physics_detail {

/// First entry of the ray (unit `dir`) into the shape within `max_t`; a ray starting
/// inside does not hit. `normal` is the world surface normal at the entry.
bool ray_geometry(const Geometry& geometry, const btTransform& frame, const btVector3& from,
                  const btVector3& dir, btScalar max_t, btScalar& t, btVector3& normal);

/// Whether a sphere touches or overlaps the shape.
bool sphere_overlaps(const Geometry& geometry, const btTransform& frame, const btVector3& center,
                     btScalar radius);

/// Tight world box of the shape.
void geometry_aabb(const Geometry& geometry, const btTransform& frame, btVector3& min,
                   btVector3& max);

/// Volume of the shape (spreads a body's mass over its colliders).
btScalar geometry_volume(const Geometry& geometry);

}  // namespace ih::physics_detail
