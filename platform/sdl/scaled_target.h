#pragma once
// ScaledTarget: an offscreen picture the 3D world is drawn into at a share of the window's
// pixels, then stretched over the window, so a slow machine draws fewer pixels while the
// interface on top keeps its full sharpness.
#include <epoxy/gl.h>

#include <string>

#include "platform/sdl/gl_program.h"

namespace ih {

class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  /// Pixels drawn along one side of `full` at `scale` (at least 1).
  static int scaled(int full, float scale);

  /// Binds a `width` × `height` offscreen picture for drawing (made or resized as needed);
  /// false (logged once) when the driver cannot make one, and the window stays bound.
  bool begin(int width, int height);
  /// Binds the window again and stretches the picture over its `width` × `height` pixels.
  void present(int width, int height);

 private:
  bool ensure(int width, int height);
  void release();

  GlProgram program_;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, vertex_array_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace ih
