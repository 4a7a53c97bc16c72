#pragma once
// UiBatcher: collects a frame's UI triangles (in screen pixels) in one vertex buffer and
// draws them in order with one shader, one draw call per run of the same texture. Shapes
// (rounded rects, circles, arcs, plain fills) are drawn from their distance functions in
// the shader, crisp at any size and needing no texture, so they join whichever run is
// open: a HUD of panels and texts from one atlas page costs a single draw call.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "platform/sdl/ui/ui_geometry.h"

namespace ih {

/// What a primitive shows: a texture, or a shape drawn by the shader.
enum class UiShapeKind { Textured = 0, RoundedRect = 1, Circle = 2, Arc = 3, Solid = 4 };

/// A shader-drawn shape, laid out in a box whose corners are uv (0,0) and (1,1): the box
/// is stretched over the drawn rect, so a box of the sprite's native size stretches the
/// shape like a picture, and a box of the rect's own pixel size keeps corners round.
struct UiShape {
  UiShapeKind kind = UiShapeKind::Solid;
  Vec2 box{1, 1};
  /// Rounded rect: corner radius in box units.
  float corner_radius = 0;
  /// Arc: degrees clockwise from the top, and ring thickness as a fraction of the radius.
  float arc_degrees = 360;
  float thickness = 1;
};

class UiBatcher {
 public:
  UiBatcher() = default;
  /// Needs the context it was initialised in to be current (when it was initialised).
  ~UiBatcher();
  UiBatcher(const UiBatcher&) = delete;
  UiBatcher& operator=(const UiBatcher&) = delete;

  /// Compiles the shader and makes the buffers; false with `error` set on failure.
  bool init(std::string& error);
  /// Starts a frame drawn into `width` × `height` pixels.
  void begin(int width, int height);
  /// A rectangle showing the `uv` part of a texture; `repeat` tiles uvs beyond 0..1.
  void quad(GLuint texture, bool repeat, const Rect& rect, const Rect& uv, const Color& color);
  /// A rectangle of a shape; `uv` is the part of the shape's box it shows.
  void quad(const UiShape& shape, const Rect& rect, const Rect& uv, const Color& color);
  /// Triangle fans around their first vertex, textured or of a shape.
  void fan(GLuint texture, bool repeat, const std::vector<UiVertex>& points, const Color& color);
  void fan(const UiShape& shape, const std::vector<UiVertex>& points, const Color& color);
  /// Draws everything added since begin (the caller has set blending and the viewport).
  void flush();

  /// Draw calls the primitives added since begin will take.
  int pending_draw_calls() const { return static_cast<int>(batches_.size()); }
  /// Draw calls and vertices of the last flush.
  int draw_calls() const { return draw_calls_; }
  size_t vertex_count() const { return last_vertices_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
    float box_w, box_h, kind, corner, arc, thickness;
  };
  struct Batch {
    GLuint texture;  // 0 while only shapes are in it
    bool repeat;
    GLint first;
    GLsizei count;
  };

  /// Puts `n` vertices in the open run, or opens one when the texture differs.
  void add(GLuint texture, bool repeat, const Vertex* v, size_t n);
  static Vertex vertex(Vec2 p, Vec2 uv, const Color& c, const UiShape& shape);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLuint samplers_[2] = {0, 0};  // clamped, repeating
  GLint u_projection_ = -1, u_texture_ = -1;
  size_t buffer_bytes_ = 0;
  Mat4 projection_{1.0f};
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  int draw_calls_ = 0;
  size_t last_vertices_ = 0;
};

}  // namespace ih
