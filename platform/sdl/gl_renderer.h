#pragma once
// GlRenderer: the 3D pass. For every enabled camera by depth it clears the camera's part of
// the screen and draws what the camera sees: lit, fogged, instanced meshes, then the
// transparent ones farthest first, then line strips. Needs a current OpenGL 3.3 core context.
#include <memory>
#include <string>

namespace ih {

class Engine;

/// What the last frame's 3D pass cost.
struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;
  /// Mesh instances drawn (line strips not counted).
  int instances = 0;
  int triangles = 0;
  int line_strips = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Builds shaders and uploads the primitive meshes; false with `error` set on failure.
  bool init(std::string& error);
  /// Draws every camera of the engine into the current framebuffer of `width` × `height`
  /// pixels, keeping the cameras' screen sizes at that size.
  void render(Engine& engine, int width, int height);
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ih
