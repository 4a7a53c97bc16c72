#pragma once
// CharacterController: moves an upright capsule by sweeping it through the world, sliding
// along walls, climbing steps up to step_offset and walking slopes up to slope_limit. It is
// not a Rigidbody: nothing but move() displaces it. It is a collider too (on its object's
// layer), so ray casts hit characters.
#include <cstdint>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace ih {

/// Which sides of the capsule touched something during the last move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when any flag of `which` is set in `flags`.
constexpr bool any(CollisionFlags flags, CollisionFlags which) {
  return static_cast<uint32_t>(flags & which) != 0;
}

class CharacterController : public Collider {
  IH_COMPONENT(CharacterController)

 public:
  CharacterController();

  /// Highest ledge the character walks onto without jumping.
  float step_offset = 0.3f;
  /// Steepest walkable slope, in degrees.
  float slope_limit = 45.0f;
  /// Gap kept between the capsule and what it touches, so sweeps never start inside.
  float skin_width = 0.03f;
  /// Layers that block the character.
  uint32_t collision_mask = k_all_layers;

  float radius() const { return radius_; }
  void set_radius(float radius);
  /// End-to-end height of the capsule including both caps.
  float height() const { return height_; }
  void set_height(float height);

  /// Moves by `displacement` (world units) as far as the world allows and reports what the
  /// capsule touched on the way.
  CollisionFlags move(const Vec3& displacement);
  /// True when the last move ended on walkable ground.
  bool is_grounded() const { return grounded_; }
  /// Velocity of the last move (what it moved over that frame's delta time).
  const Vec3& velocity() const { return velocity_; }
  CollisionFlags collision_flags() const { return flags_; }

 private:
  uint64_t own_stamp_ = 0;  // transform stamp after the last move: anything else is a teleport
  bool grounded_ = false;
  Vec3 velocity_{0, 0, 0};
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace ih
