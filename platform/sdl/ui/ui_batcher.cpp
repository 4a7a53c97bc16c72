/*
 * Expands textured quads, shapes and fans into one flat list of triangles and replays it through a
 * single GL program. A successful init comes first; each frame then runs begin, any number of quad
 * and fan calls, and flush. Both quad and fan build vertices that carry their own shape data and
 * pass them to add, which extends the last batch or opens another. Batches are therefore
 * contiguous ranges of the vertex list in drawing order, so later primitives cover earlier ones.
 * After uploading the vertices once, flush issues one draw per batch and empties both lists.
 */
#include "platform/sdl/ui/ui_batcher.h"

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace ih {

namespace {
// Locations 0 to 4 must agree with the attribute calls in init. The shape passes through flat
// because it is the same at the three corners of a triangle, and its first component is the
// UiShapeKind value the fragment shader branches on.
const char* const k_vertex_shader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_box;
layout(location = 4) in vec4 a_shape;  // kind, corner radius, arc degrees, thickness
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_box;
flat out vec4 v_shape;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_box = a_box;
  v_shape = a_shape;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Shapes are signed distances in their box's units; fwidth turns them into one pixel of
// anti-aliasing whatever the stretch.
const char* const k_fragment_shader = R"(#version 330 core
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_box;
flat in vec4 v_shape;
out vec4 o_color;

float rounded_box(vec2 p, vec2 half_size, float radius) {
  vec2 q = abs(p) - (half_size - vec2(radius));
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  int kind = int(v_shape.x + 0.5);
  if (kind == 0) {
    o_color = texture(u_texture, v_uv) * v_color;
    return;
  }
  if (kind == 4) {
    o_color = v_color;
    return;
  }
  vec2 half_size = v_box * 0.5;
  vec2 p = (v_uv - 0.5) * v_box;
  float d;
  if (kind == 1) {
    d = rounded_box(p, half_size, v_shape.y);
  } else {
    // Circles of the short half side, stretched to the box.
    float radius = min(half_size.x, half_size.y);
    vec2 q = p * (radius / half_size);
    float r = length(q);
    d = r - radius;
    if (kind == 3) {
      d = max(d, radius * (1.0 - v_shape.w) - r);
      float arc = v_shape.z;
      if (arc < 360.0) {
        float travelled = mod(90.0 - degrees(atan(q.y, q.x)), 360.0);
        float outside = travelled <= arc ? -min(travelled, arc - travelled)
                                         : min(travelled - arc, 360.0 - travelled);
        d = max(d, radians(outside) * r);
      }
    }
  }
  float w = max(fwidth(d), 1e-5);
  o_color = vec4(v_color.rgb, v_color.a * clamp(0.5 - d / w, 0.0, 1.0));
}
)";

// Returns 0 on failure, which is never a valid shader name, with the driver's log in `error`. On
// success the caller owns the shader and has to delete it.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("UI shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Fills the shape attributes of textured vertices. Only the kind matters here, since the fragment
// shader returns before reading the rest.
const UiShape k_textured{UiShapeKind::Textured, {1, 1}, 0, 360, 1};
}  // namespace

// Names are still 0 if init never made them, so a batcher that was never initialised makes no GL
// calls here and needs no context. One test covers both samplers because they are generated
// together.
UiBatcher::~UiBatcher() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (samplers_[0]) glDeleteSamplers(2, samplers_);
}

// A shader or link failure leaves program_ at 0, which makes flush draw nothing. If only the final
// error check fails, the objects already made stay in their members for the destructor to free.
bool UiBatcher::init(std::string& error) {
  while (glGetError() != GL_NO_ERROR) {
  }  // errors of whoever ran before are not ours
  const GLuint vs = compile(GL_VERTEX_SHADER, k_vertex_shader, error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, k_fragment_shader, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL keeps an attached shader alive until its program goes, so deleting both now, before the
  // link result is known, covers the success and failure paths alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("UI shader did not link: ") + log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  u_projection_ = glGetUniformLocation(program_, "u_projection");
  u_texture_ = glGetUniformLocation(program_, "u_texture");

  // The caller's bindings are put back once the attributes are recorded, so set-up does not
  // disturb whoever uses the context next.
  GLint previous_vao = 0, previous_buffer = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous_vao);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previous_buffer);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attribute = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    // The pointer call stores the currently bound array buffer in the vertex array, so vbo_ has to
    // be bound by now. Afterwards flush gets the whole layout by binding the vertex array alone.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, x));
  attribute(1, 2, offsetof(Vertex, u));
  attribute(2, 4, offsetof(Vertex, r));
  attribute(3, 2, offsetof(Vertex, box_w));
  // Reads four floats starting at `kind`, so kind, corner, arc and thickness must stay adjacent
  // and in that order in Vertex to match a_shape.
  attribute(4, 4, offsetof(Vertex, kind));
  glBindVertexArray(static_cast<GLuint>(previous_vao));
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previous_buffer));

  // Sampler objects override the texture's own wrap and filter settings, so one texture can be
  // clamped in one batch and tiled in another. The minifying filter reads mip levels, so textures
  // handed to the batcher need a complete mip chain.
  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "UI renderer set-up raised GL error " + std::to_string(e);
    return false;
  }
  return true;
}

// The origin is the bottom left with y up, and the vertex shader's z of 0 lies inside the -1 to 1
// depth range. The counters of the last flush are left readable.
void UiBatcher::begin(int width, int height) {
  vertices_.clear();
  batches_.clear();
  projection_ = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

// The initialiser is positional, so it must follow the field order of Vertex exactly.
UiBatcher::Vertex UiBatcher::vertex(Vec2 p, Vec2 uv, const Color& c, const UiShape& s) {
  return {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, s.box.x, s.box.y, static_cast<float>(s.kind),
          s.corner_radius, s.arc_degrees, s.thickness};
}

// Only the last batch is considered, because joining an earlier one would change what covers what.
// For example a shape, texture 5, another shape and texture 5 again make one batch: it opens with
// texture 0 and takes on 5 at the second step. Texture 7 then opens a second batch, and shapes
// after it join that one.
void UiBatcher::add(GLuint texture, bool repeat, const Vertex* v, size_t n) {
  if (!batches_.empty()) {
    Batch& open = batches_.back();
    // Shapes fit any run; a texture fits a run of its own texture or of shapes alone.
    const bool fits = texture == 0 || open.texture == 0 || (open.texture == texture && open.repeat == repeat);
    if (fits) {
      if (texture != 0) {
        open.texture = texture;
        open.repeat = repeat;
      }
      open.count += static_cast<GLsizei>(n);
      vertices_.insert(vertices_.end(), v, v + n);
      return;
    }
  }
  // The batch's first vertex is the list size before the insert, so the batch has to be recorded
  // before its vertices are appended.
  batches_.push_back({texture, repeat, static_cast<GLint>(vertices_.size()), static_cast<GLsizei>(n)});
  vertices_.insert(vertices_.end(), v, v + n);
}

void UiBatcher::quad(GLuint texture, bool repeat, const Rect& rect, const Rect& uv, const Color& c) {
  UiVertex corners[4] = {{rect.min(), uv.min()},
                         {{rect.x_max(), rect.y}, {uv.x_max(), uv.y}},
                         {rect.max(), uv.max()},
                         {{rect.x, rect.y_max()}, {uv.x, uv.y_max()}}};
  // Two triangles, corners 0-1-2 and 0-2-3, share the diagonal from bottom left to top right;
  // without an index buffer those two corners are stored twice.
  const Vertex v[6] = {vertex(corners[0].position, corners[0].uv, c, k_textured),
                       vertex(corners[1].position, corners[1].uv, c, k_textured),
                       vertex(corners[2].position, corners[2].uv, c, k_textured),
                       vertex(corners[0].position, corners[0].uv, c, k_textured),
                       vertex(corners[2].position, corners[2].uv, c, k_textured),
                       vertex(corners[3].position, corners[3].uv, c, k_textured)};
  add(texture, repeat, v, 6);
}

void UiBatcher::quad(const UiShape& shape, const Rect& rect, const Rect& uv, const Color& c) {
  fan(shape, quad_corners(rect, uv), c);
}

void UiBatcher::fan(GLuint texture, bool repeat, const std::vector<UiVertex>& points, const Color& c) {
  // Fewer than three points make no triangle, and the early return also keeps the unsigned `size()
  // - 2` below from wrapping round. Five points give three triangles, hence nine vertices.
  if (points.size() < 3) return;
  std::vector<Vertex> v;
  v.reserve((points.size() - 2) * 3);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    for (const UiVertex* p : {&points[0], &points[i], &points[i + 1]}) v.push_back(vertex(p->position, p->uv, c, k_textured));
  }
  // A textured primitive always names its texture, so 0 here still means "none bound".
  add(texture, repeat, v.data(), v.size());
}

void UiBatcher::fan(const UiShape& shape, const std::vector<UiVertex>& points, const Color& c) {
  if (points.size() < 3) return;
  std::vector<Vertex> v;
  v.reserve((points.size() - 2) * 3);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    for (const UiVertex* p : {&points[0], &points[i], &points[i + 1]}) v.push_back(vertex(p->position, p->uv, c, shape));
  }
  // Texture 0 lets the shape join whichever batch is open; if there is none, it opens one that a
  // later texture can still claim.
  add(0, false, v.data(), v.size());
}

void UiBatcher::flush() {
  draw_calls_ = 0;
  last_vertices_ = vertices_.size();
  // Without a program the queued vertices stay where they are until the next begin clears them.
  if (vertices_.empty() || !program_) return;
  glUseProgram(program_);
  glUniformMatrix4fv(u_projection_, 1, GL_FALSE, glm::value_ptr(projection_));
  glUniform1i(u_texture_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grow with headroom so a HUD that gains a few quads keeps its size; re-specifying the
  // storage each frame orphans the last frame's, so the driver need not wait for it.
  if (bytes > buffer_bytes_) buffer_bytes_ = bytes + bytes / 2;
  // The capacity never shrinks. With 56 bytes a vertex, 100 quads need 33,600 bytes and reserve
  // 50,400, enough for 150 quads before it grows again.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer_bytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  // Starts from a value no batch is expected to use, so the first batch binds its texture and
  // sampler whatever was bound before, even when its texture is 0. Nothing is restored after the
  // loop; that is left to the caller.
  GLuint bound = ~0u;
  GLuint bound_sampler = ~0u;
  for (const Batch& b : batches_) {
    if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
    const GLuint sampler = samplers_[b.repeat ? 1 : 0];
    if (sampler != bound_sampler) glBindSampler(0, bound_sampler = sampler);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++draw_calls_;
  }
  vertices_.clear();
  batches_.clear();
}

}  // namespace ih
