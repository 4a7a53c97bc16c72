#include "platform/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_texture_cache.h"
#include "platform/sdl/render_queue.h"

namespace ih {

namespace {

// Fog is shared by both programs so meshes and beams fade alike. Mode 0 is off, 1 linear,
// 2 exponential, 3 exponential squared, matching RenderSettings::fog_visibility.
constexpr const char* k_fog_source = R"(
uniform int u_fog_mode;
uniform vec3 u_fog_color;
uniform vec3 u_fog_params;  // density, linear start, linear end
float fog_visibility(float d) {
  if (u_fog_mode == 1) {
    float span = u_fog_params.z - u_fog_params.y;
    if (span <= 0.0) return d < u_fog_params.y ? 1.0 : 0.0;
    return clamp((u_fog_params.z - d) / span, 0.0, 1.0);
  }
  if (u_fog_mode == 2) return clamp(exp(-u_fog_params.x * d), 0.0, 1.0);
  if (u_fog_mode == 3) { float k = u_fog_params.x * d; return clamp(exp(-k * k), 0.0, 1.0); }
  return 1.0;
}
)";

constexpr const char* k_mesh_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  // For a model of rotation times scale the inverse transpose is the model divided by the
  // squared scale per axis, which saves an inverse per vertex.
  mat3 m = mat3(a_model);
  vec3 inv_sq = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  v_normal = m * (a_normal * inv_sq);
  v_world = world.xyz;
  v_uv = a_uv * u_uv_scale + u_uv_offset;
  v_color = a_color;
  gl_Position = u_view_proj * world;
}
)";

constexpr const char* k_mesh_fragment_head = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_emissive;
uniform vec3 u_eye;
out vec4 o_color;
)";

constexpr const char* k_mesh_fragment_body = R"(
void main() {
  vec4 base = texture(u_texture, v_uv) * v_color;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, u_to_light), 0.0);
  vec3 lit = base.rgb * (u_ambient + u_light_color * diffuse) + u_emissive;
  float visibility = fog_visibility(length(v_world - u_eye));
  o_color = vec4(mix(u_fog_color, lit, visibility), base.a);
}
)";

constexpr const char* k_line_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_world = a_position;
  v_uv = a_uv * u_uv_scale + u_uv_offset;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

constexpr const char* k_line_fragment_head = R"(#version 330 core
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform vec3 u_eye;
out vec4 o_color;
)";

// Lines are unlit: beams and tracers glow the same from every side.
constexpr const char* k_line_fragment_body = R"(
void main() {
  vec4 base = texture(u_texture, v_uv) * v_color * u_color;
  vec3 c = base.rgb + u_emissive * base.a;
  float visibility = fog_visibility(length(v_world - u_eye));
  o_color = vec4(mix(u_fog_color, c, visibility), base.a);
}
)";

/// Uniform locations of one program.
struct MeshUniforms {
  GLint view_proj, uv_scale, uv_offset, texture, to_light, light_color, ambient, emissive, eye;
  GLint fog_mode, fog_color, fog_params;
};

struct LineUniforms {
  GLint view_proj, uv_scale, uv_offset, texture, color, emissive, eye;
  GLint fog_mode, fog_color, fog_params;
};

int fog_mode_value(const RenderSettings& s) {
  if (!s.fog) return 0;
  switch (s.fog_mode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
  }
  return 0;
}

void set_blend(MaterialBlend blend) {
  // The destination alpha is left alone so the back buffer stays opaque for screenshots.
  if (blend == MaterialBlend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

/// Grows a GL buffer to hold `bytes` (doubling), or orphans it, then uploads `data`.
void stream_upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
  }
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

struct GlRenderer::Impl {
  GlProgram mesh_program;
  GlProgram line_program;
  MeshUniforms mu{};
  LineUniforms lu{};
  std::array<GlMesh, k_mesh_slot_count> meshes;
  GlTextureCache textures;
  RenderQueue queue;
  RenderStats stats;

  GLuint instance_buffer = 0;
  size_t instance_capacity = 0;
  std::vector<InstanceData> staging;
  std::vector<size_t> batch_offsets;  // byte offset of each opaque batch in the staging list

  GLuint line_vao = 0, line_vertices = 0, line_indices = 0;
  size_t line_vertex_capacity = 0, line_index_capacity = 0;

  ~Impl() {
    if (instance_buffer != 0) glDeleteBuffers(1, &instance_buffer);
    if (line_vertices != 0) glDeleteBuffers(1, &line_vertices);
    if (line_indices != 0) glDeleteBuffers(1, &line_indices);
    if (line_vao != 0) glDeleteVertexArrays(1, &line_vao);
  }

  bool init(std::string& error) {
    const std::string mesh_fs = std::string(k_mesh_fragment_head) + k_fog_source + k_mesh_fragment_body;
    if (!mesh_program.build("mesh", k_mesh_vertex, mesh_fs.c_str(), error)) return false;
    const std::string line_fs = std::string(k_line_fragment_head) + k_fog_source + k_line_fragment_body;
    if (!line_program.build("line", k_line_vertex, line_fs.c_str(), error)) return false;
    const GlProgram& m = mesh_program;
    mu = {m.uniform("u_view_proj"), m.uniform("u_uv_scale"), m.uniform("u_uv_offset"),
          m.uniform("u_texture"), m.uniform("u_to_light"), m.uniform("u_light_color"),
          m.uniform("u_ambient"), m.uniform("u_emissive"), m.uniform("u_eye"),
          m.uniform("u_fog_mode"), m.uniform("u_fog_color"), m.uniform("u_fog_params")};
    const GlProgram& l = line_program;
    lu = {l.uniform("u_view_proj"), l.uniform("u_uv_scale"), l.uniform("u_uv_offset"),
          l.uniform("u_texture"), l.uniform("u_color"), l.uniform("u_emissive"), l.uniform("u_eye"),
          l.uniform("u_fog_mode"), l.uniform("u_fog_color"), l.uniform("u_fog_params")};

    for (int k = 0; k < k_mesh_kind_count; ++k) {
      const MeshKind kind = static_cast<MeshKind>(k);
      meshes[static_cast<size_t>(mesh_slot(kind, false))].upload(build_primitive_mesh(kind));
      meshes[static_cast<size_t>(mesh_slot(kind, true))].upload(build_primitive_mesh(kind, MeshDetail::Coarse));
    }
    glGenBuffers(1, &instance_buffer);

    glGenVertexArrays(1, &line_vao);
    glGenBuffers(1, &line_vertices);
    glGenBuffers(1, &line_indices);
    glBindVertexArray(line_vao);
    glBindBuffer(GL_ARRAY_BUFFER, line_vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, line_indices);
    constexpr GLsizei stride = sizeof(LineVertex);
    const auto at = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(LineVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    // Made before the first frame rather than in the frame that first shows each of them
    // (all of them cost a software renderer about a tenth of a second).
    textures.make_all();

    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
      error = "OpenGL error " + std::to_string(status) + " while setting up the renderer";
      return false;
    }
    return true;
  }

  void render(Engine& engine, int width, int height) {
    stats = {};
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const std::vector<Camera*> cameras = Camera::all_cameras(engine);
    for (Camera* c : cameras) c->screen_size = screen;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (cameras.empty()) {
      // Nothing looks at the world: black, as a screen with no camera shows.
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    }
    const std::vector<MeshRenderer*> mesh_renderers = engine.find_objects_of_type<MeshRenderer>();
    const std::vector<LineRenderer*> line_renderers = engine.find_objects_of_type<LineRenderer>();
    const RenderSettings& settings = engine.service<RenderSettings>();
    const Light* light = Light::main(engine);

    for (Camera* camera : cameras) draw_camera(*camera, screen, mesh_renderers, line_renderers, settings, light);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
  }

  void draw_camera(Camera& camera, Vec2 screen, const std::vector<MeshRenderer*>& mesh_renderers,
                   const std::vector<LineRenderer*>& line_renderers, const RenderSettings& settings,
                   const Light* light) {
    const Rect r = camera.pixel_rect(screen);
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.x_max())) - x;
    const int h = static_cast<int>(std::lround(r.y_max())) - y;
    if (w <= 0 || h <= 0) return;
    ++stats.cameras;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    switch (camera.clear_flags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: {
        const Color c = camera.clear_flags == CameraClearFlags::Skybox ? settings.sky_color : camera.background_color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    queue.build(mesh_renderers, line_renderers, camera, aspect);
    const Mat4 view_proj = camera.projection_matrix(aspect) * camera.world_to_camera_matrix();
    const Vec3 eye = camera.transform().position();

    // Every instance of this camera in one upload: opaque batches, then transparent items.
    staging.clear();
    batch_offsets.assign(queue.batches().size(), 0);
    for (int b : queue.opaque_batches()) {
      batch_offsets[static_cast<size_t>(b)] = staging.size() * sizeof(InstanceData);
      const auto& list = queue.batches()[static_cast<size_t>(b)].instances;
      staging.insert(staging.end(), list.begin(), list.end());
    }
    const size_t transparent_start = staging.size();
    for (const TransparentItem& t : queue.transparent()) staging.push_back(t.instance);
    stream_upload(GL_ARRAY_BUFFER, instance_buffer, instance_capacity, staging.data(),
                  staging.size() * sizeof(InstanceData));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world, right-handed winding in the meshes: front faces appear clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    mesh_program.use();
    glUniformMatrix4fv(mu.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(mu.eye, eye.x, eye.y, eye.z);
    glUniform1i(mu.texture, 0);
    const Vec3 to_light = light ? -glm::normalize(light->direction()) : Vec3(0, 1, 0);
    const float intensity = light ? light->intensity : 0.0f;
    const Color lc = light ? light->color : Color::black();
    glUniform3f(mu.to_light, to_light.x, to_light.y, to_light.z);
    glUniform3f(mu.light_color, lc.r * intensity, lc.g * intensity, lc.b * intensity);
    glUniform3f(mu.ambient, settings.ambient_color.r, settings.ambient_color.g, settings.ambient_color.b);
    glUniform1i(mu.fog_mode, fog_mode_value(settings));
    glUniform3f(mu.fog_params, settings.fog_density, settings.fog_start_distance, settings.fog_end_distance);

    for (int b : queue.opaque_batches()) {
      const RenderBatch& batch = queue.batches()[static_cast<size_t>(b)];
      set_mesh_look(batch.key.look, settings);
      const GlMesh& mesh = meshes[static_cast<size_t>(batch.key.mesh)];
      mesh.bind(instance_buffer, batch_offsets[static_cast<size_t>(b)]);
      mesh.draw_instanced(static_cast<int>(batch.instances.size()));
      count_draw(mesh, static_cast<int>(batch.instances.size()));
    }

    const auto& transparent = queue.transparent();
    if (!transparent.empty()) {
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      // Consecutive items of one batch still share a draw call.
      for (size_t i = 0; i < transparent.size();) {
        size_t j = i + 1;
        while (j < transparent.size() && transparent[j].batch == transparent[i].batch) ++j;
        const RenderBatch& batch = queue.batches()[static_cast<size_t>(transparent[i].batch)];
        set_blend(batch.key.look.blend);
        set_mesh_look(batch.key.look, settings);
        const GlMesh& mesh = meshes[static_cast<size_t>(batch.key.mesh)];
        mesh.bind(instance_buffer, (transparent_start + i) * sizeof(InstanceData));
        mesh.draw_instanced(static_cast<int>(j - i));
        count_draw(mesh, static_cast<int>(j - i));
        i = j;
      }
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }

    if (!queue.lines().empty()) draw_lines(view_proj, eye, settings);
  }

  void set_mesh_look(const MaterialLook& look, const RenderSettings& settings) {
    glBindTexture(GL_TEXTURE_2D, textures.get(look.texture));
    glUniform2f(mu.uv_scale, look.texture_scale.x, look.texture_scale.y);
    glUniform2f(mu.uv_offset, look.texture_offset.x, look.texture_offset.y);
    glUniform3f(mu.emissive, look.emissive.r, look.emissive.g, look.emissive.b);
    // Light that adds itself fades to nothing in fog rather than to the fog's colour.
    const Color fog = look.blend == MaterialBlend::Additive ? Color::black() : settings.fog_color;
    glUniform3f(mu.fog_color, fog.r, fog.g, fog.b);
  }

  void count_draw(const GlMesh& mesh, int instances) {
    ++stats.draw_calls;
    stats.instances += instances;
    stats.triangles += mesh.triangle_count() * instances;
  }

  void draw_lines(const Mat4& view_proj, Vec3 eye, const RenderSettings& settings) {
    glBindVertexArray(line_vao);
    stream_upload(GL_ARRAY_BUFFER, line_vertices, line_vertex_capacity, queue.line_vertices().data(),
                  queue.line_vertices().size() * sizeof(LineVertex));
    stream_upload(GL_ELEMENT_ARRAY_BUFFER, line_indices, line_index_capacity, queue.line_indices().data(),
                  queue.line_indices().size() * sizeof(uint32_t));
    line_program.use();
    glUniformMatrix4fv(lu.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(lu.eye, eye.x, eye.y, eye.z);
    glUniform1i(lu.texture, 0);
    glUniform1i(lu.fog_mode, fog_mode_value(settings));
    glUniform3f(lu.fog_params, settings.fog_density, settings.fog_start_distance, settings.fog_end_distance);
    glDisable(GL_CULL_FACE);
    for (const LineDraw& d : queue.lines()) {
      const MaterialLook& look = queue.batches()[static_cast<size_t>(d.batch)].key.look;
      const bool blended = look.blend != MaterialBlend::Opaque;
      if (blended) {
        glEnable(GL_BLEND);
        set_blend(look.blend);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glBindTexture(GL_TEXTURE_2D, textures.get(look.texture));
      glUniform2f(lu.uv_scale, look.texture_scale.x, look.texture_scale.y);
      glUniform2f(lu.uv_offset, look.texture_offset.x, look.texture_offset.y);
      glUniform3f(lu.emissive, look.emissive.r, look.emissive.g, look.emissive.b);
      glUniform4f(lu.color, d.color.x, d.color.y, d.color.z, d.color.w);
      const Color fog = look.blend == MaterialBlend::Additive ? Color::black() : settings.fog_color;
      glUniform3f(lu.fog_color, fog.r, fog.g, fog.b);
      glDrawElements(GL_TRIANGLES, d.index_count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(d.first_index) * sizeof(uint32_t)));
      ++stats.draw_calls;
      ++stats.line_strips;
      stats.triangles += d.index_count / 3;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) { return impl_->init(error); }

void GlRenderer::render(Engine& engine, int width, int height) { impl_->render(engine, width, height); }

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

}  // namespace ih
