#pragma once
// PhysicsWorld: the engine's physics service. It owns the simulation, steps it once per
// fixed step, keeps colliders where their transforms are, and answers ray, shape and
// overlap queries. Get it with `engine.service<PhysicsWorld>()` or use the Physics façade.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/ray.h"

namespace ih {

class Collider;
namespace physics_detail {
struct World;
}

/// "No limit" for query distances.
inline constexpr float k_infinite_distance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void set_gravity(const Vec3& gravity);

  /// Closest collider along the ray within `max_distance`. A ray that starts inside a
  /// collider does not hit that collider.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float max_distance = k_infinite_distance,
               uint32_t layer_mask = k_default_raycast_layers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  /// Whether anything is along the ray.
  bool raycast(const Vec3& origin, const Vec3& direction,
               float max_distance = k_infinite_distance,
               uint32_t layer_mask = k_default_raycast_layers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  bool raycast(const Ray& ray, RaycastHit& hit, float max_distance = k_infinite_distance,
               uint32_t layer_mask = k_default_raycast_layers,
               QueryTriggers triggers = QueryTriggers::Ignore);
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction,
                                      float max_distance = k_infinite_distance,
                                      uint32_t layer_mask = k_default_raycast_layers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
  /// Closest collider between two points.
  bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                uint32_t layer_mask = k_default_raycast_layers,
                QueryTriggers triggers = QueryTriggers::Ignore);
  bool linecast(const Vec3& start, const Vec3& end,
                uint32_t layer_mask = k_default_raycast_layers,
                QueryTriggers triggers = QueryTriggers::Ignore);
  /// Closest collider a sphere of `radius` meets when swept along the direction; colliders
  /// the sphere starts in are not reported.
  bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                   float max_distance = k_infinite_distance,
                   uint32_t layer_mask = k_default_raycast_layers,
                   QueryTriggers triggers = QueryTriggers::Ignore);
  /// Colliders touching or inside the sphere, each once.
  std::vector<Collider*> overlap_sphere(const Vec3& center, float radius,
                                        uint32_t layer_mask = k_all_layers,
                                        QueryTriggers triggers = QueryTriggers::Ignore);
  /// Whether any collider touches the sphere.
  bool check_sphere(const Vec3& center, float radius, uint32_t layer_mask = k_all_layers,
                    QueryTriggers triggers = QueryTriggers::Ignore);

  /// Pushes colliders moved by code into the simulation now (queries and steps do it
  /// themselves; this is for callers that want the cost at a point of their choosing).
  void sync_transforms();
  /// Advances the simulation by `dt` seconds; the engine calls it after each fixed update.
  void simulate(float dt);

  /// Engine-internal state (Bullet); of no use outside engine/physics.
  physics_detail::World& detail() { return *world_; }

 private:
  std::unique_ptr<physics_detail::World> world_;
};

}  // namespace ih
