/*
 * Draws the engine's world with OpenGL, one camera after another. For each camera a render queue
 * sorts the visible objects into batches, and their instance records go to the GPU in one upload
 * that the shadow, opaque and transparent passes read at different offsets. The passes run in the
 * order shadows, opaque meshes, sky, transparent meshes, lines. init must succeed before render is
 * called, and both need a current GL context, as does destruction. GL state such as depth writes,
 * blending and the active texture unit carries over between steps, so several of them restore it
 * for the next.
 */
#include "platform/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/services/application.h"
#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_mesh_program.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_shadow_map.h"
#include "platform/sdl/gl_sky.h"
#include "platform/sdl/gl_texture_cache.h"
#include "platform/sdl/render_queue.h"
#include "platform/sdl/shadow_view.h"

namespace ih {

namespace {

// Line vertices arrive in world space, so there is no model matrix. Locations 0 to 2 match the
// attributes that init sets up on line_vao.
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

// k_fog_shader_source goes between this head and the body; it declares u_fog_color and the
// function the body calls.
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

// The member order must match the positional list in init.
struct LineUniforms {
  GLint view_proj, uv_scale, uv_offset, texture, color, emissive, eye;
  GLint fog_mode, fog_color, fog_params;
};

// The numbers are the modes that fog_visibility in the shader tests for; 0 leaves visibility at 1.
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
  // For GL_ELEMENT_ARRAY_BUFFER this binding is stored in the bound vertex array, so the right one
  // must be bound before the call.
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    // A capacity of 1000 bytes grows to 2000 for a request of 1200, but straight to 5000 for a
    // request of 5000.
    capacity = std::max(bytes, capacity * 2);
  }
  // Passing null asks for fresh storage on each call, so the driver need not wait for draws still
  // reading the old contents.
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

/// Metres of the world the sun's shadow map covers on each side of its centre, and how deep
/// along the light it reaches.
constexpr float k_shadow_radius = 40.0f;
constexpr float k_shadow_depth = 240.0f;
/// How much broad patches darken and lighten surfaces textured in metres.
constexpr float k_variation_strength = 0.35f;

/// Clip space (-1..1) to texture space (0..1).
const Mat4 k_clip_to_texture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

// Gives the shader's u_mapping value: 0 for the mesh's own coordinates, 1 for flat-faced meshes in
// metres and 2 for the remaining, round ones.
int mapping_value(const BatchKey& key) {
  if (key.look.mapping != TextureMapping::World) return 0;
  const MeshKind mesh = slot_kind(key.mesh);
  return mesh == MeshKind::Box || mesh == MeshKind::Plane ? 1 : 2;
}

/// Mapping 2: metres one uv unit spans on the unit round meshes, around and along them.
Vec2 uv_metres(int mesh) {
  // Pi is the distance round a circle of diameter 1. The vertex shader multiplies by the object's
  // scale, so at scale 2 one turn spans about 6.28 metres.
  constexpr float k_pi = 3.14159265f;
  return slot_kind(mesh) == MeshKind::Sphere ? Vec2(k_pi, 1.0f) : Vec2(k_pi, 2.0f);
}

/// Lamp slots of the shader variant for `lights` lamps in view.
int point_light_slots(size_t lights) { return lights == 0 ? 0 : (lights <= 2 ? 2 : (lights <= 4 ? 4 : 8)); }

// Three shadow settings, two detail settings and four lamp counts make 24 variants.
constexpr size_t k_variants = 3 * 2 * 4;

// Gives each combination its own index from 0 to 23. Four taps, detail on and two lamps give (2 *
// 2 + 1) * 4 + 1 = 21. The featureless variant must stay at 0, because init builds it there and
// program_for falls back to it.
size_t variant_index(MeshShaderFeatures f) {
  const size_t taps = f.shadow_taps == 0 ? 0 : (f.shadow_taps == 1 ? 1 : 2);
  const size_t lamps = f.point_lights == 0 ? 0 : (f.point_lights == 2 ? 1 : (f.point_lights == 4 ? 2 : 3));
  return (taps * 2 + (f.surface_detail ? 1 : 0)) * 4 + lamps;
}

}  // namespace

// Owns the GL objects and the working lists that are reused from frame to frame.
struct GlRenderer::Impl {
  /// The mesh shader per variant, built the first time a quality level asks for it.
  std::array<GlMeshProgram, k_variants> mesh_programs;
  // Marks variants that failed to build, so they are not compiled again each frame.
  std::array<bool, k_variants> variant_failed{};
  GlProgram line_program;
  LineUniforms lu{};
  std::array<GlMesh, k_mesh_slot_count> meshes;
  GlTextureCache textures;
  // Rebuilt for each camera, so batch numbers hold only until the next build.
  RenderQueue queue;
  RenderStats stats;
  GlShadowMap shadow_map;
  bool shadows_ok = false;
  GlSky sky;
  bool sky_ok = false;

  GLuint instance_buffer = 0;
  size_t instance_capacity = 0;
  // Cleared rather than freed between cameras, which keeps its memory for the next fill.
  std::vector<InstanceData> staging;
  std::vector<size_t> batch_offsets;  // byte offset of each opaque batch in the staging list

  GLuint line_vao = 0, line_vertices = 0, line_indices = 0;
  size_t line_vertex_capacity = 0, line_index_capacity = 0;

  // Runs before the members' own destructors, which delete further GL objects, so the context must
  // outlive this object.
  ~Impl() {
    if (instance_buffer != 0) glDeleteBuffers(1, &instance_buffer);
    if (line_vertices != 0) glDeleteBuffers(1, &line_vertices);
    if (line_indices != 0) glDeleteBuffers(1, &line_indices);
    if (line_vao != 0) glDeleteVertexArrays(1, &line_vao);
  }

  bool init(std::string& error) {
    // The plain variant is required because it stands in for the others; if it fails, init fails.
    if (!mesh_programs[0].build({}, error)) return false;
    const std::string line_fs = std::string(k_line_fragment_head) + k_fog_shader_source + k_line_fragment_body;
    if (!line_program.build("line", k_line_vertex, line_fs.c_str(), error)) return false;
    const GlProgram& l = line_program;
    lu = {l.uniform("u_view_proj"), l.uniform("u_uv_scale"), l.uniform("u_uv_offset"),
          l.uniform("u_texture"), l.uniform("u_color"), l.uniform("u_emissive"), l.uniform("u_eye"),
          l.uniform("u_fog_mode"), l.uniform("u_fog_color"), l.uniform("u_fog_params")};
    // Shadows and the sky are extras: a driver that cannot build them still draws the world.
    std::string extra_error;
    shadows_ok = shadow_map.init(extra_error);
    if (!shadows_ok) Log::warning("no shadows: " + extra_error);
    sky_ok = sky.init(extra_error);
    if (!sky_ok) Log::warning("the sky is drawn in one colour: " + extra_error);

    // Each kind is uploaded in full and coarse detail. A batch key's mesh number is an index into
    // this same slot order.
    for (int k = 0; k < k_mesh_kind_count; ++k) {
      const MeshKind kind = static_cast<MeshKind>(k);
      meshes[static_cast<size_t>(mesh_slot(kind, false))].upload(build_primitive_mesh(kind));
      meshes[static_cast<size_t>(mesh_slot(kind, true))].upload(build_primitive_mesh(kind, MeshDetail::Coarse));
    }
    glGenBuffers(1, &instance_buffer);

    glGenVertexArrays(1, &line_vao);
    glGenBuffers(1, &line_vertices);
    glGenBuffers(1, &line_indices);
    // Bound first so that it records the index buffer and the attribute layout. draw_lines later
    // refills these buffers under the same names, so the layout stays valid.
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

    // GL keeps an error until it is read, so one check here covers the calls above. The message
    // shows the code in decimal: 1281 is GL_INVALID_VALUE, 0x0501.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
      error = "OpenGL error " + std::to_string(status) + " while setting up the renderer";
      return false;
    }
    return true;
  }

  /// The program for `features`, built on first use; a variant the driver refuses is logged
  /// once and the plain one stands in.
  GlMeshProgram& program_for(MeshShaderFeatures features) {
    const size_t i = variant_index(features);
    GlMeshProgram& p = mesh_programs[i];
    if (p.built()) return p;
    if (!variant_failed[i]) {
      std::string error;
      if (p.build(features, error)) return p;
      variant_failed[i] = true;
      Log::warning("a mesh shader variant failed (" + error + "); drawing without its extras");
    }
    return mesh_programs[0];
  }


  // Draws one frame: resets the statistics, gathers the scene objects once for the whole frame and
  // hands them to draw_camera for each camera.
  void render(Engine& engine, int width, int height) {
    stats = {};
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const std::vector<Camera*> cameras = Camera::all_cameras(engine);
    // Set on each camera before the first is drawn, and also before the early return below needs
    // to consider the list.
    for (Camera* c : cameras) c->screen_size = screen;

    // glClear respects the scissor box, so a box left by an earlier draw would limit the clear to
    // part of the window.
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
    const std::vector<Light*> point_lights = Light::point_lights(engine);
    const RenderSettings& settings = engine.service<RenderSettings>();
    const Light* light = Light::main(engine);
    const AppServices& app = engine.app();
    // A local copy, so switching off extras that failed in init does not change the quality
    // settings themselves.
    WorldQuality look = app.quality.world_at(app.quality_level);
    if (!shadows_ok) look.shadow_map_size = 0;
    if (!sky_ok) look.sky_gradient = false;

    for (Camera* camera : cameras) {
      draw_camera(*camera, screen, mesh_renderers, line_renderers, point_lights, settings, light, look);
    }

    // Hands the context on with the full viewport, depth writes on, blending off and no program or
    // vertex array bound.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
  }

  // Prepares the whole camera on the CPU, uploads it, renders the shadow map and only then draws
  // into the camera's rectangle.
  void draw_camera(Camera& camera, Vec2 screen, const std::vector<MeshRenderer*>& mesh_renderers,
                   const std::vector<LineRenderer*>& line_renderers, const std::vector<Light*>& point_lights,
                   const RenderSettings& settings, const Light* light, const WorldQuality& look) {
    const Rect r = camera.pixel_rect(screen);
    // Rounds edges rather than sizes so neighbouring views meet. If one view ends at 400.5 and the
    // next starts there, both edges become 401, with no gap or overlap.
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.x_max())) - x;
    const int h = static_cast<int>(std::lround(r.y_max())) - y;
    // Also keeps a zero height out of the aspect division below.
    if (w <= 0 || h <= 0) return;
    ++stats.cameras;

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    queue.build(mesh_renderers, line_renderers, camera, aspect);
    queue.pick_point_lights(point_lights, camera, aspect);
    const Mat4 view_proj = camera.projection_matrix(aspect) * camera.world_to_camera_matrix();
    const Vec3 eye = camera.transform().position();
    // The light's direction points away from it, so it is negated. Without a light the vector is
    // straight up, and the zero intensity set later keeps the sun term black.
    const Vec3 to_light = light ? -glm::normalize(light->direction()) : Vec3(0, 1, 0);

    const bool shadows = look.shadow_map_size > 0 && light && light->shadows && light->intensity > 0;
    ShadowView shadow_view;
    if (shadows) {
      shadow_view = fit_shadow_view(eye, camera.transform().forward(), light->direction(), k_shadow_radius,
                                    look.shadow_map_size, k_shadow_depth);
      queue.build_shadow_casters(mesh_renderers, shadow_view.view_proj, camera.culling_mask);
    }

    // Every instance of this camera in one upload: opaque batches, transparent items, then
    // the shadow casters per mesh.
    staging.clear();
    // Indexed by batch number rather than draw order, so the opaque pass can look offsets up in
    // whatever order it visits the batches.
    batch_offsets.assign(queue.batches().size(), 0);
    for (int b : queue.opaque_batches()) {
      batch_offsets[static_cast<size_t>(b)] = staging.size() * sizeof(InstanceData);
      const auto& list = queue.batches()[static_cast<size_t>(b)].instances;
      staging.insert(staging.end(), list.begin(), list.end());
    }
    // Counted in records, not bytes; the transparent pass multiplies by the record size.
    const size_t transparent_start = staging.size();
    for (const TransparentItem& t : queue.transparent()) staging.push_back(t.instance);
    std::array<size_t, k_mesh_kind_count> caster_offsets{};
    if (shadows) {
      for (int k = 0; k < k_mesh_kind_count; ++k) {
        caster_offsets[static_cast<size_t>(k)] = staging.size() * sizeof(InstanceData);
        const auto& list = queue.shadow_casters(static_cast<MeshKind>(k));
        staging.insert(staging.end(), list.begin(), list.end());
      }
    }
    // Must come before the shadow pass, which already reads caster records from this buffer.
    stream_upload(GL_ARRAY_BUFFER, instance_buffer, instance_capacity, staging.data(),
                  staging.size() * sizeof(InstanceData));

    if (shadows) {
      stats.draw_calls += shadow_map.render(shadow_view, look.shadow_map_size, queue, meshes, instance_buffer,
                                            caster_offsets);
    }

    // Set after the shadow pass, so the camera's rectangle applies whatever viewport that pass
    // used.
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    // A drawn sky fills whatever the world leaves, so only depth needs clearing under it.
    const bool draw_sky = camera.clear_flags == CameraClearFlags::Skybox && settings.sky_gradient && look.sky_gradient;
    switch (camera.clear_flags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: {
        // When a gradient sky is wanted but cannot be drawn, the background is one colour 40% of
        // the way from the horizon colour to the sky colour.
        const Color c = camera.clear_flags != CameraClearFlags::Skybox ? camera.background_color
                        : settings.sky_gradient                     ? lerp(settings.sky_horizon_color, settings.sky_color, 0.4f)
                                                                    : settings.sky_color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(draw_sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      // Depth is kept too, so what an earlier camera drew can still hide this camera's objects.
      case CameraClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world, right-handed winding in the meshes: front faces appear clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Picks the cheapest variant that fits. Maps of 2048 or more get four taps, smaller ones a
    // single tap. Three lamps in view under a limit of 8 take the four-slot variant and leave one
    // slot black; a negative limit counts as 0.
    GlMeshProgram& program = program_for({shadows ? (look.shadow_map_size >= 2048 ? 4 : 1) : 0, look.surface_detail,
                                          point_light_slots(std::min(queue.point_lights().size(),
                                                                     static_cast<size_t>(std::max(look.point_lights, 0))))});
    const GlMeshProgram::Uniforms& mu = program.uniforms();
    program.use();
    // glm stores matrices by column as GL expects, hence no transpose.
    glUniformMatrix4fv(mu.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(mu.eye, eye.x, eye.y, eye.z);
    glUniform1i(mu.texture, k_unit_texture);
    const float intensity = light ? light->intensity : 0.0f;
    const Color lc = light ? light->color : Color::black();
    glUniform3f(mu.to_light, to_light.x, to_light.y, to_light.z);
    glUniform3f(mu.light_color, lc.r * intensity, lc.g * intensity, lc.b * intensity);
    glUniform3f(mu.ambient, settings.ambient_color.r, settings.ambient_color.g, settings.ambient_color.b);
    glUniform1i(mu.fog_mode, fog_mode_value(settings));
    glUniform3f(mu.fog_params, settings.fog_density, settings.fog_start_distance, settings.fog_end_distance);
    set_point_lights(program);
    if (program.features().surface_detail) {
      glActiveTexture(GL_TEXTURE0 + k_unit_variation);
      glBindTexture(GL_TEXTURE_2D, textures.get("variation"));
      glUniform1i(mu.variation, k_unit_variation);
    }
    if (program.features().shadow_taps > 0) {
      const Mat4 shadow_matrix = k_clip_to_texture * shadow_view.view_proj;
      glActiveTexture(GL_TEXTURE0 + k_unit_shadow);
      glBindTexture(GL_TEXTURE_2D, shadow_map.texture());
      glUniform1i(mu.shadow_map, k_unit_shadow);
      glUniformMatrix4fv(mu.shadow_matrix, 1, GL_FALSE, &shadow_matrix[0][0]);
      // The max avoids dividing by zero if the map has no size.
      glUniform1f(mu.shadow_texel, 1.0f / static_cast<float>(std::max(shadow_map.size(), 1)));
    }
    // set_mesh_look binds to whichever unit is active; without this it would replace the shadow
    // map or variation texture.
    glActiveTexture(GL_TEXTURE0 + k_unit_texture);

    for (int b : queue.opaque_batches()) {
      const RenderBatch& batch = queue.batches()[static_cast<size_t>(b)];
      set_mesh_look(mu, batch.key, settings);
      const GlMesh& mesh = meshes[static_cast<size_t>(batch.key.mesh)];
      mesh.bind(instance_buffer, batch_offsets[static_cast<size_t>(b)]);
      mesh.draw_instanced(static_cast<int>(batch.instances.size()));
      count_draw(mesh, static_cast<int>(batch.instances.size()));
    }

    // Comes after the opaque meshes, and before the transparent ones so that they blend over it.
    if (draw_sky) {
      sky.draw(view_proj, eye, to_light, settings);
      ++stats.draw_calls;
      // The sky draws with its own program, while the uniform calls that follow write to the
      // program in use.
      program.use();
    }

    const auto& transparent = queue.transparent();
    if (!transparent.empty()) {
      glEnable(GL_BLEND);
      // Transparent surfaces are still hidden by opaque ones in front, but do not write depth that
      // would hide each other.
      glDepthMask(GL_FALSE);
      // Consecutive items of one batch still share a draw call.
      for (size_t i = 0; i < transparent.size();) {
        // Finds the end of a run of equal batches. Batches 3, 3, 5, 3 become three draws of 2, 1
        // and 1 instances; joining the last 3 to the first run would change the queue's order.
        size_t j = i + 1;
        while (j < transparent.size() && transparent[j].batch == transparent[i].batch) ++j;
        const RenderBatch& batch = queue.batches()[static_cast<size_t>(transparent[i].batch)];
        set_blend(batch.key.look.blend);
        set_mesh_look(mu, batch.key, settings);
        const GlMesh& mesh = meshes[static_cast<size_t>(batch.key.mesh)];
        mesh.bind(instance_buffer, (transparent_start + i) * sizeof(InstanceData));
        mesh.draw_instanced(static_cast<int>(j - i));
        count_draw(mesh, static_cast<int>(j - i));
        i = j;
      }
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }

    // Lines come last, over the finished meshes, with the depth test still on.
    if (!queue.lines().empty()) draw_lines(view_proj, eye, settings);
  }

  /// Fills the program's lamp slots; slots beyond the lamps in view stay black.
  void set_point_lights(const GlMeshProgram& program) {
    // Expects the program to be in use already. The slot count must not exceed k_max_point_lights,
    // because GL reads that many entries from the arrays below.
    const auto slots = static_cast<size_t>(program.features().point_lights);
    if (slots == 0) return;
    const auto& lights = queue.point_lights();
    std::array<float, RenderQueue::k_max_point_lights * 3> positions{}, colors{};
    std::array<float, RenderQueue::k_max_point_lights> ranges{};
    // Unused slots get a range of 1 and a black colour, so they add nothing at any distance.
    ranges.fill(1.0f);
    for (size_t i = 0; i < std::min(lights.size(), slots); ++i) {
      for (int c = 0; c < 3; ++c) {
        positions[i * 3 + static_cast<size_t>(c)] = lights[i].position[c];
        colors[i * 3 + static_cast<size_t>(c)] = lights[i].color[c];
      }
      ranges[i] = lights[i].range;
    }
    const GlMeshProgram::Uniforms& mu = program.uniforms();
    const auto n = static_cast<GLsizei>(slots);
    glUniform3fv(mu.point_position, n, positions.data());
    glUniform3fv(mu.point_color, n, colors.data());
    glUniform1fv(mu.point_range, n, ranges.data());
  }

  // Sets what differs between batches. The mesh program must be in use and the colour texture's
  // unit active.
  void set_mesh_look(const GlMeshProgram::Uniforms& mu, const BatchKey& key, const RenderSettings& settings) {
    const MaterialLook& look = key.look;
    glBindTexture(GL_TEXTURE_2D, textures.get(look.texture));
    glUniform2f(mu.uv_scale, look.texture_scale.x, look.texture_scale.y);
    glUniform2f(mu.uv_offset, look.texture_offset.x, look.texture_offset.y);
    const int mapping = mapping_value(key);
    glUniform1i(mu.mapping, mapping);
    // Only mapping 2 reads this uniform, so an older value left there does not affect the others.
    if (mapping == 2) {
      const Vec2 m = uv_metres(key.mesh);
      glUniform2f(mu.uv_metres, m.x, m.y);
    }
    // Under mapping 0 the coordinates are not metres, so a strength of 0 turns the patches off by
    // making their factor exactly 1.
    glUniform1f(mu.variation_strength, mapping != 0 ? k_variation_strength : 0.0f);
    glUniform3f(mu.emissive, look.emissive.r, look.emissive.g, look.emissive.b);
    // Light that adds itself fades to nothing in fog rather than to the fog's colour.
    const Color fog = look.blend == MaterialBlend::Additive ? Color::black() : settings.fog_color;
    glUniform3f(mu.fog_color, fog.r, fog.g, fog.b);
  }

  // Triangles count once per instance: a 12-triangle mesh drawn 10 times adds 120 to the total but
  // only one draw call.
  void count_draw(const GlMesh& mesh, int instances) {
    ++stats.draw_calls;
    stats.instances += instances;
    stats.triangles += mesh.triangle_count() * instances;
  }

  void draw_lines(const Mat4& view_proj, Vec3 eye, const RenderSettings& settings) {
    // Must precede the index upload, which would otherwise change the index buffer of the mesh's
    // vertex array still bound from the last draw.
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
    // Strips are to be seen from both sides, so neither winding is culled.
    glDisable(GL_CULL_FACE);
    for (const LineDraw& d : queue.lines()) {
      const MaterialLook& look = queue.batches()[static_cast<size_t>(d.batch)].key.look;
      // Opaque strips write depth and blended ones do not. Both states are set for each strip
      // because the list may mix them.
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
      // The offset is in bytes: first index 6 starts at byte 24. No base vertex is added, so the
      // indices must count from the start of the shared vertex buffer.
      glDrawElements(GL_TRIANGLES, d.index_count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(d.first_index) * sizeof(uint32_t)));
      ++stats.draw_calls;
      ++stats.line_strips;
      stats.triangles += d.index_count / 3;
    }
    // Restores the state that a following camera's clear and opaque pass depend on.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined where Impl is complete, since unique_ptr needs the full type to destroy it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) { return impl_->init(error); }

void GlRenderer::render(Engine& engine, int width, int height) { impl_->render(engine, width, height); }

// Refers to live counters that the next render call resets, so copy them to compare frames.
const RenderStats& GlRenderer::stats() const { return impl_->stats; }

}  // namespace ih
