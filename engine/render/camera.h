#pragma once
// Camera: how the world is projected onto the screen: a perspective with a vertical field
// of view, near and far clip planes, per-layer cull distances and a normalised viewport.
// Screen points are pixels with the origin at the bottom left and y up.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"
#include "engine/ui/rect.h"

namespace ih {

class Engine;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

inline constexpr const char* k_main_camera_tag = "MainCamera";
inline constexpr int k_layer_count = 32;

class Camera : public Component {
  IH_COMPONENT(Camera)

 public:
  /// Vertical field of view in degrees.
  float field_of_view = 60.0f;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  /// Per layer: objects farther than this are not drawn; 0 uses the far clip plane.
  std::array<float, k_layer_count> layer_cull_distances{};
  /// Bit mask of the layers drawn.
  int culling_mask = -1;
  CameraClearFlags clear_flags = CameraClearFlags::Skybox;
  Color background_color{0.192f, 0.302f, 0.475f, 1.0f};
  /// Cameras draw in increasing depth order.
  float depth = 0.0f;
  /// Part of the screen drawn into, normalised (0,0 bottom left to 1,1 top right).
  Rect rect{0, 0, 1, 1};
  /// Screen size in pixels: the application's screen size when it wakes, then kept at the
  /// window size by the backend.
  Vec2 screen_size{1920, 1080};

  /// First active, enabled camera on an object tagged "MainCamera" in the current engine.
  static Camera* main();
  static Camera* main(Engine& engine);
  /// Active, enabled cameras of the engine in drawing (depth) order.
  static std::vector<Camera*> all_cameras(Engine& engine);

  /// The viewport in pixels of a screen.
  Rect pixel_rect(Vec2 screen) const;
  Rect pixel_rect() const { return pixel_rect(screen_size); }
  float aspect(Vec2 screen) const;
  float aspect() const { return aspect(screen_size); }

  /// Camera-from-world (rotation and position; scale is ignored).
  Mat4 world_to_camera_matrix() const;
  /// Clip-from-camera for OpenGL depth (-1..1), +Z forward.
  Mat4 projection_matrix(float aspect) const;

  /// Ray from the near plane through a screen point.
  Ray screen_point_to_ray(Vec2 point, Vec2 screen) const;
  Ray screen_point_to_ray(Vec2 point) const { return screen_point_to_ray(point, screen_size); }
  /// Ray through a viewport point (0..1 within the camera's rect).
  Ray viewport_point_to_ray(Vec2 viewport) const;
  /// Screen pixels of a world point; z is its depth in front of the camera (negative behind).
  Vec3 world_to_screen_point(Vec3 world, Vec2 screen) const;
  Vec3 world_to_screen_point(Vec3 world) const { return world_to_screen_point(world, screen_size); }
  /// Viewport coordinates of a world point; z is its depth.
  Vec3 world_to_viewport_point(Vec3 world) const;
  /// World point at a screen point and a depth in front of the camera.
  Vec3 screen_to_world_point(Vec3 screen_point_and_depth, Vec2 screen) const;
  Vec2 screen_to_viewport_point(Vec2 point, Vec2 screen) const;
  Vec2 viewport_to_screen_point(Vec2 viewport, Vec2 screen) const;

  /// Distance beyond which objects of a layer are culled.
  float cull_distance(int layer) const;
  /// Whether something on `layer` at `distance` is drawn (mask and cull distance).
  bool draws(int layer, float distance) const;

 protected:
  void awake() override;

 private:
  /// Direction in camera space through a viewport point, with z = 1.
  Vec3 camera_direction(Vec2 viewport, float aspect) const;
};

}  // namespace ih
