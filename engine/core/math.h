#pragma once
// Vector, rotation and colour types of the engine. Coordinates are left-handed in the
// usual game sense: +X right, +Y up, +Z forward; angles in degrees at the API.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ih {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// The colour `t` of the way from `a` to `b`, every channel alike.
inline Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quat quat_from_euler(const Vec3& degrees);
/// Euler angles in degrees (0..360) of a rotation, inverse of quat_from_euler.
Vec3 euler_from_quat(const Quat& q);
/// Rotation whose forward (+Z) looks along `forward` with `up` kept as close as possible.
Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

inline constexpr Vec3 k_forward{0, 0, 1};
inline constexpr Vec3 k_up{0, 1, 0};
inline constexpr Vec3 k_right{1, 0, 0};

}  // namespace ih
