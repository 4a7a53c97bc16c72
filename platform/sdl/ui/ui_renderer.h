#pragma once
// Draws the engine's UI model (canvases in draw order, images, raw images, texts) and the
// immediate-mode GUI labels with OpenGL, over the 3D frame.
#include <chrono>
#include <memory>
#include <string>

namespace ih {

class Engine;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Needs a current OpenGL 3.3 core context. False with `error` set when it cannot start.
  bool init(std::string& error);
  /// Draws every canvas of the engine's scenes and this frame's GUI labels into the
  /// current framebuffer of `drawable_width` × `drawable_height` pixels. Sets and restores
  /// the GL state it needs (blending on, depth test off). New texts past `text_budget` of
  /// rasterising wait for the next draw (a picture taken for a file has no budget).
  void draw(Engine& engine, int drawable_width, int drawable_height,
            std::chrono::duration<double> text_budget = std::chrono::duration<double>::max());

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ih
