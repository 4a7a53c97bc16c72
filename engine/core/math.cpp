/*
 * Converts between Euler angles and quaternions and builds a rotation from a direction. Both Euler
 * functions depend on the same axis order, so a change to one needs the matching change in the
 * other.
 */
#include "engine/core/math.h"

#include <cmath>

namespace ih {

namespace {
float wrap_degrees(float d) {
  d = std::fmod(d, 360.0f);
  // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
  if (d < 0) d += 360.0f;
  // Rounding can leave a tiny negative angle at almost 360; it snaps to 0.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Quat quat_from_euler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(glm::radians(degrees.x), k_right);
  const Quat qy = glm::angleAxis(glm::radians(degrees.y), k_up);
  const Quat qz = glm::angleAxis(glm::radians(degrees.z), k_forward);
  return qy * qx * qz;
}

Vec3 euler_from_quat(const Quat& q) {
  // Inverse of qy * qx * qz: read pitch from the forward vector, then yaw and roll.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sin_pitch = -m[2][1];
  float pitch, yaw, roll;
  // Near straight up or down, yaw and roll turn about the same axis, so roll is fixed at 0 and yaw
  // takes the whole turn.
  if (std::abs(sin_pitch) > 0.99999f) {
    pitch = std::copysign(glm::half_pi<float>(), sin_pitch);
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  } else {
    pitch = std::asin(sin_pitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
          wrap_degrees(glm::degrees(roll))};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // When `up` is parallel to `forward` the cross product vanishes, so another axis stands in:
  // k_forward if f is (0, 1, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? k_up : k_forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace ih
