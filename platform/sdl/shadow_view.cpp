#include "platform/sdl/shadow_view.h"

#include <cmath>

namespace ih {

ShadowView fit_shadow_view(Vec3 eye, Vec3 forward, Vec3 light_direction, float radius, int map_size, float depth) {
  const Vec3 f = glm::length(light_direction) > 1e-6f ? glm::normalize(light_direction) : Vec3(0, -1, 0);
  const Quat turn = look_rotation(f, std::fabs(f.y) > 0.99f ? k_forward : k_up);
  const Mat4 rotation = glm::mat4_cast(turn);
  const Mat4 to_light = glm::transpose(rotation);  // a rotation's inverse

  // Most of the square lies ahead, where the player looks; a little stays behind him.
  Vec3 ahead(forward.x, 0, forward.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0);
  Vec3 centre = eye + ahead * (radius * 0.5f);

  // Snap across the light to whole texels; along it nothing shows.
  const float texel = 2.0f * radius / static_cast<float>(std::max(map_size, 1));
  Vec3 local(to_light * Vec4(centre, 1.0f));
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = Vec3(rotation * Vec4(local, 1.0f));

  const Mat4 pose = glm::translate(Mat4(1.0f), centre - f * (depth * 0.5f)) * rotation;
  ShadowView view;
  view.view_proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depth) * glm::inverse(pose);
  view.centre = centre;
  view.radius = radius;
  return view;
}

}  // namespace ih
