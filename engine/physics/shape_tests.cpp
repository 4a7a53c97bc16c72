/*
 * Answers ray, overlap, bounds and volume queries in closed form, choosing the formula by the
 * shape's kind. Ray and overlap queries first move their input into the shape's own frame, where
 * the box is axis aligned, the sphere sits at the origin and the capsule's axis is Y. A ray hit
 * then has its normal turned back to world space, while its distance needs no conversion. On a
 * miss neither output is written.
 */
#include "engine/physics/shape_tests.h"

#include <algorithm>
#include <cmath>

namespace ih::physics_detail {

namespace {

// The box test compares this with a direction component, the capsule test with a squared length,
// where it means a sideways part of about 1e-6.
constexpr btScalar k_parallel = btScalar(1e-12);

// Slab method: the ray is in the box while it is between all three face pairs, so entry is the
// latest t1 and exit the earliest t2. With half extents 1, o = (-3,0,0) and d = (1,0,0), x gives 2
// and 4, so t = 2 and the normal is (-1,0,0).
bool ray_box(const btVector3& half, const btVector3& o, const btVector3& d, btScalar max_t,
             btScalar& t, btVector3& n) {
  btScalar t_near = -BT_LARGE_FLOAT;
  btScalar t_far = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this face pair never crosses it: it misses from outside and is not limited
    // by it from within. Skipping also avoids dividing by zero.
    if (std::abs(d[i]) < k_parallel) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    const btScalar inv = btScalar(1) / d[i];
    btScalar t1 = (-half[i] - o[i]) * inv;
    btScalar t2 = (half[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > t_near) {
      t_near = t1;
      axis = i;
      sign = d[i] > 0 ? btScalar(-1) : btScalar(1);
    }
    t_far = std::min(t_far, t2);
    if (t_near > t_far) return false;
  }
  // A negative entry means the origin is inside the box or the box lies behind it.
  if (axis < 0 || t_near < 0 || t_near > max_t) return false;
  t = t_near;
  n.setZero();
  n[axis] = sign;
  return true;
}

// Solves s² + 2bs + cc = 0 for the nearer root; the s² factor is left out, so `d` must have length
// 1. For r = 1 at the origin, o = (0,0,-3) and d = (0,0,1): cc = 8, b = -3, disc = 1 and the hit
// is 2.
bool ray_sphere(const btVector3& c, btScalar r, const btVector3& o, const btVector3& d,
                btScalar max_t, btScalar& t, btVector3& n) {
  const btVector3 oc = o - c;
  const btScalar cc = oc.length2() - r * r;
  if (cc <= 0) return false;  // starts inside
  const btScalar b = oc.dot(d);
  if (b >= 0) return false;  // heading away
  const btScalar disc = b * b - cc;
  if (disc < 0) return false;
  const btScalar hit = -b - std::sqrt(disc);
  if (hit < 0 || hit > max_t) return false;
  t = hit;
  n = (oc + d * hit) / r;
  return true;
}

// `half_height` must not be negative, or the clamp bounds would be reversed.
btVector3 closest_on_segment_y(const btVector3& p, btScalar half_height) {
  return {0, std::clamp(p.y(), -half_height, half_height), 0};
}

bool ray_capsule(btScalar r, btScalar hh, const btVector3& o, const btVector3& d, btScalar max_t,
                 btScalar& t, btVector3& n) {
  // Needed for the caps: a ray starting in the straight part can be outside both cap spheres and
  // would otherwise report entering one from within.
  if ((o - closest_on_segment_y(o, hh)).length2() <= r * r) return false;  // starts inside
  bool found = false;
  // Shrinks with each hit, so later parts only count if they are no farther away.
  btScalar best = max_t;
  btVector3 best_n;
  // The side: an infinite cylinder cut to the straight part.
  const btScalar a = d.x() * d.x() + d.z() * d.z();
  // A ray along the axis can enter only through a cap, and `a` is a divisor below.
  if (a > k_parallel) {
    const btScalar b = o.x() * d.x() + o.z() * d.z();
    const btScalar c = o.x() * o.x() + o.z() * o.z() - r * r;
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar hit = (-b - std::sqrt(disc)) / a;
      const btScalar y = o.y() + d.y() * hit;
      // A root beyond the straight part is not on the capsule's surface; such a ray can still
      // enter through a cap.
      if (hit >= 0 && hit <= best && std::abs(y) <= hh) {
        best = hit;
        best_n = btVector3(o.x() + d.x() * hit, 0, o.z() + d.z() * hit) / r;
        found = true;
      }
    }
  }
  // The caps: the union's first entry is the earliest entry into any of its parts.
  for (btScalar cy : {hh, -hh}) {
    btScalar hit;
    btVector3 cap_n;
    if (ray_sphere(btVector3(0, cy, 0), r, o, d, best, hit, cap_n) && hit <= best) {
      best = hit;
      best_n = cap_n;
      found = true;
    }
  }
  if (!found) return false;
  t = best;
  n = best_n;
  return true;
}

}  // namespace

bool ray_geometry(const Geometry& g, const btTransform& frame, const btVector3& from,
                  const btVector3& dir, btScalar max_t, btScalar& t, btVector3& normal) {
  const btVector3 o = frame.invXform(from);
  // The transpose equals the inverse only for a pure rotation, so the frame must carry no scale;
  // that also keeps `d` at unit length.
  const btVector3 d = frame.getBasis().transpose() * dir;
  btVector3 n;
  bool hit = false;
  switch (g.kind) {
    case ShapeKind::Box: hit = ray_box(g.half_extents, o, d, max_t, t, n); break;
    case ShapeKind::Sphere: hit = ray_sphere(btVector3(0, 0, 0), g.radius, o, d, max_t, t, n); break;
    case ShapeKind::Capsule: hit = ray_capsule(g.radius, g.half_height, o, d, max_t, t, n); break;
  }
  if (hit) normal = frame.getBasis() * n;
  return hit;
}

bool sphere_overlaps(const Geometry& g, const btTransform& frame, const btVector3& center,
                     btScalar radius) {
  const btVector3 c = frame.invXform(center);
  switch (g.kind) {
    case ShapeKind::Box: {
      const btVector3 h = g.half_extents;
      // A centre inside the box clamps to itself, giving distance 0 and so an overlap.
      const btVector3 closest(std::clamp(c.x(), -h.x(), h.x()), std::clamp(c.y(), -h.y(), h.y()),
                              std::clamp(c.z(), -h.z(), h.z()));
      return (c - closest).length2() <= radius * radius;
    }
    case ShapeKind::Sphere: {
      const btScalar reach = g.radius + radius;
      return c.length2() <= reach * reach;
    }
    case ShapeKind::Capsule: {
      // A capsule is every point within its radius of the core segment, so adding the sphere's
      // radius leaves one point-to-segment distance to compare.
      const btScalar reach = g.radius + radius;
      return (c - closest_on_segment_y(c, g.half_height)).length2() <= reach * reach;
    }
  }
  return false;
}

void geometry_aabb(const Geometry& g, const btTransform& frame, btVector3& min, btVector3& max) {
  const btMatrix3x3& basis = frame.getBasis();
  btVector3 extent;
  switch (g.kind) {
    // Absolute values add up each axis's reach whatever its sign: a unit half-extent cube turned
    // 45° about Z reaches about 1.414 along X and Y.
    case ShapeKind::Box: extent = basis.absolute() * g.half_extents; break;
    case ShapeKind::Sphere: extent = btVector3(g.radius, g.radius, g.radius); break;
    case ShapeKind::Capsule: {
      // Column 1 is the capsule's axis in world space. Lying along X with half height 2 and radius
      // 0.5, it extends (2.5, 0.5, 0.5).
      const btVector3 axis = basis.getColumn(1).absolute() * g.half_height;
      extent = axis + btVector3(g.radius, g.radius, g.radius);
      break;
    }
  }
  min = frame.getOrigin() - extent;
  max = frame.getOrigin() + extent;
}

btScalar geometry_volume(const Geometry& g) {
  constexpr btScalar k_pi = SIMD_PI;
  switch (g.kind) {
    case ShapeKind::Box: return 8 * g.half_extents.x() * g.half_extents.y() * g.half_extents.z();
    case ShapeKind::Sphere: return btScalar(4) / 3 * k_pi * g.radius * g.radius * g.radius;
    case ShapeKind::Capsule:
      // The two caps make one whole sphere; the rest is a cylinder of height 2 * half_height.
      return btScalar(4) / 3 * k_pi * g.radius * g.radius * g.radius +
             k_pi * g.radius * g.radius * 2 * g.half_height;
  }
  return 0;
}

}  // namespace ih::physics_detail
