/*
 * Selects enabled cameras and converts points between world, camera, viewport and screen space.
 * Camera space looks along +Z, viewport coordinates span the camera's clipped rectangle, and
 * screen coordinates are pixels. camera_direction turns a viewport point into a direction of depth
 * 1, and the world_to functions reverse that by dividing by depth. Both sides must use the same
 * field-of-view clamp and aspect, or picking and drawing positions would drift apart.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"

namespace ih {

void Camera::awake() {
  const AppServices& app = game_object().engine().app();
  screen_size = {static_cast<float>(app.screen_width), static_cast<float>(app.screen_height)};
}

Camera* Camera::main() {
  Engine* engine = Engine::current_or_null();
  return engine ? main(*engine) : nullptr;
}

Camera* Camera::main(Engine& engine) {
  for (Object* o : engine.find_objects_with_tag(k_main_camera_tag)) {
    for (Camera* c : o->get_components<Camera>()) {
      // Disabled cameras are passed over, so the first enabled one on a tagged object wins.
      if (c->enabled()) return c;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::all_cameras(Engine& engine) {
  std::vector<Camera*> out;
  for (Camera* c : engine.find_objects_of_type<Camera>()) {
    if (c->enabled()) out.push_back(c);
  }
  // Lowest depth comes first; the stable sort keeps cameras of equal depth in the order they were
  // found.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixel_rect(Vec2 screen) const {
  // The viewport is clipped to the screen, as a renderer would.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Clamping the edges, not the size, cuts off what hangs outside: a rect from -0.25 to 0.25 on an
  // 800-pixel screen covers pixels 0 to 200.
  const float x1 = std::clamp(rect.x_max(), 0.0f, 1.0f), y1 = std::clamp(rect.y_max(), 0.0f, 1.0f);
  return Rect::min_max({x0 * screen.x, y0 * screen.y}, {x1 * screen.x, y1 * screen.y});
}

float Camera::aspect(Vec2 screen) const {
  const Rect r = pixel_rect(screen);
  // A viewport clipped to nothing has no ratio, so 1 stands in and avoids a division by zero.
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::world_to_camera_matrix() const {
  // Only position and rotation go in, so the object's scale does not distort the view.
  const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) *
                    glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projection_matrix(float aspect_ratio) const {
  // Unusable settings are corrected locally: near stays above zero and far beyond near, since
  // equal planes would divide by zero in the projection.
  const float near_plane = std::max(near_clip_plane, 1e-4f);
  const float far_plane = std::max(far_clip_plane, near_plane + 1e-3f);
  const float fov = std::clamp(field_of_view, 1e-2f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect_ratio > 0 ? aspect_ratio : 1.0f,
                               near_plane, far_plane);
}

Vec3 Camera::camera_direction(Vec2 viewport, float aspect_ratio) const {
  // `t` is half the view's height at depth 1. With a 90° field of view and aspect 2, viewport (1,
  // 0.5) gives (2, 0, 1). The result is not normalized, so scaling it by a depth lands exactly at
  // that depth.
  const float t = std::tan(glm::radians(std::clamp(field_of_view, 1e-2f, 179.0f)) * 0.5f);
  return {(viewport.x * 2.0f - 1.0f) * t * aspect_ratio, (viewport.y * 2.0f - 1.0f) * t, 1.0f};
}

Ray Camera::viewport_point_to_ray(Vec2 viewport) const {
  const Vec3 dir = camera_direction(viewport, aspect());
  const Quat rot = transform().rotation();
  // Starts on the near plane: dir has z = 1, so dir * near lies on it.
  return Ray(transform().position() + rot * (dir * near_clip_plane), rot * dir);
}

Ray Camera::screen_point_to_ray(Vec2 point, Vec2 screen) const {
  const Vec2 v = screen_to_viewport_point(point, screen);
  const Vec3 dir = camera_direction(v, aspect(screen));
  const Quat rot = transform().rotation();
  return Ray(transform().position() + rot * (dir * near_clip_plane), rot * dir);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
  const Vec3 cam = glm::inverse(transform().rotation()) * (world - transform().position());
  const float t = std::tan(glm::radians(std::clamp(field_of_view, 1e-2f, 179.0f)) * 0.5f);
  // Keeps the divisor away from zero without changing its sign. The returned z is the unadjusted
  // depth, negative behind the camera.
  const float z = std::abs(cam.z) < 1e-6f ? std::copysign(1e-6f, cam.z) : cam.z;
  const float a = aspect();
  // With a 90° field of view and aspect 2, camera-space (2, 0, 4) gives x = (2/8 + 1) / 2 = 0.625
  // and y = 0.5.
  return {(cam.x / (z * t * a) + 1.0f) * 0.5f, (cam.y / (z * t) + 1.0f) * 0.5f, cam.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world, Vec2 screen) const {
  const Vec3 cam = glm::inverse(transform().rotation()) * (world - transform().position());
  const float t = std::tan(glm::radians(std::clamp(field_of_view, 1e-2f, 179.0f)) * 0.5f);
  const float z = std::abs(cam.z) < 1e-6f ? std::copysign(1e-6f, cam.z) : cam.z;
  const float a = aspect(screen);
  const Vec2 v{(cam.x / (z * t * a) + 1.0f) * 0.5f, (cam.y / (z * t) + 1.0f) * 0.5f};
  const Vec2 p = viewport_to_screen_point(v, screen);
  return {p.x, p.y, cam.z};
}

Vec3 Camera::screen_to_world_point(Vec3 point, Vec2 screen) const {
  const Vec2 v = screen_to_viewport_point({point.x, point.y}, screen);
  // `point.z` is depth along the camera's forward axis, not distance along the ray, matching the z
  // that world_to_screen_point returns.
  const Vec3 dir = camera_direction(v, aspect(screen)) * point.z;
  return transform().position() + transform().rotation() * dir;
}

Vec2 Camera::screen_to_viewport_point(Vec2 point, Vec2 screen) const {
  const Rect r = pixel_rect(screen);
  return r.normalized_of(point);
}

Vec2 Camera::viewport_to_screen_point(Vec2 viewport, Vec2 screen) const {
  return pixel_rect(screen).point_at(viewport);
}

float Camera::cull_distance(int layer) const {
  if (layer < 0 || layer >= k_layer_count) return far_clip_plane;
  const float d = layer_cull_distances[static_cast<size_t>(layer)];
  // Zero or less means the layer has no limit of its own, and a limit cannot reach past the far
  // plane: with far at 100, 30 gives 30 and 250 gives 100.
  return d > 0 ? std::min(d, far_clip_plane) : far_clip_plane;
}

bool Camera::draws(int layer, float distance) const {
  // Must precede the shift below, which is undefined for a negative or too large count.
  if (layer < 0 || layer >= k_layer_count) return false;
  if ((static_cast<unsigned>(culling_mask) & (1u << layer)) == 0) return false;
  return distance <= cull_distance(layer);
}

}  // namespace ih
