/*
 * Draws a sky round the eye in up to three passes: a colour gradient dome, point stars, then a
 * blended disc towards the light. The init step builds the shader programs and uploads fixed
 * geometry once; after that a draw only sets uniforms and binds vertex arrays. Its shaders put
 * every vertex at the far plane, so the sky lands only where the depth buffer still holds its
 * cleared value, which lets it follow the solid world. Drawing changes shared depth, blend and
 * cull state and ends by setting fixed values, not the caller's earlier ones.
 */
#include "platform/sdl/gl_sky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/render_settings.h"

namespace ih {

namespace {

constexpr float k_pi = 3.14159265f;
constexpr int k_around = 32;  // dome segments round the horizon
constexpr int k_rings = 12;   // rings from below the horizon to the top
constexpr int k_stars = 900;

// Everything sits on a sphere about the eye, pushed to the far plane (z = w) so the world's
// depth decides where sky shows.
constexpr const char* k_dome_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_direction;
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_to_light;
uniform vec3 u_glow_color;
out vec3 v_color;
void main() {
  float up = max(a_direction.y, 0.0);
  float t = 1.0 - up;
  // The horizon band is wide and the zenith colour only takes over high up.
  vec3 sky = mix(u_zenith, u_horizon, t * t * t);
  float c = max(dot(a_direction, u_to_light), 0.0);
  float c8 = c * c; c8 *= c8; c8 *= c8;
  sky += u_glow_color * (0.25 * c8 * c8 + 0.10 * c8);
  v_color = sky;
  vec4 p = u_view_proj * vec4(u_eye + a_direction * 100.0, 1.0);
  gl_Position = p.xyww;
}
)";

// Shared by the dome and the stars, so both vertex shaders must output v_color.
constexpr const char* k_flat_fragment = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// A quad facing the eye round the light's direction, as wide as the disc.
constexpr const char* k_disc_vertex = R"(#version 330 core
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform vec3 u_to_light;
uniform float u_radius;  // tangent of the disc's angular radius
out vec2 v_at;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 2 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vec3 side = normalize(cross(abs(u_to_light.y) > 0.99 ? vec3(0, 0, 1) : vec3(0, 1, 0), u_to_light));
  vec3 up = cross(u_to_light, side);
  vec3 d = u_to_light + (side * corner.x + up * corner.y) * u_radius * 1.2;
  v_at = corner * 1.2;
  vec4 p = u_view_proj * vec4(u_eye + d * 100.0, 1.0);
  gl_Position = p.xyww;
}
)";

// A distance of 1.0 is the disc's rim: alpha is 1 up to 0.9 and falls to 0 at 1.0. The quad
// reaches 1.2, so the soft edge is never cut off.
constexpr const char* k_disc_fragment = R"(#version 330 core
in vec2 v_at;
uniform vec3 u_color;
out vec4 o_color;
void main() {
  float edge = 1.0 - smoothstep(0.9, 1.0, length(v_at));
  o_color = vec4(u_color, edge);
}
)";

constexpr const char* k_star_vertex = R"(#version 330 core
layout(location = 0) in vec4 a_star;  // direction, brightness
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform float u_density;
out vec3 v_color;
void main() {
  // The faint ones go first as the density falls; all fade into the haze near the horizon.
  float shown = step(1.0 - u_density, a_star.w);
  float b = shown * a_star.w * smoothstep(0.05, 0.3, a_star.y);
  v_color = vec3(b);
  vec4 p = u_view_proj * vec4(u_eye + a_star.xyz * 100.0, 1.0);
  gl_Position = p.xyww;
  gl_PointSize = 1.0 + step(0.93, a_star.w);
}
)";

/// A repeatable 0..1 for star `i`, part `k`.
float star_random(int i, int k) {
  // Unsigned arithmetic wraps, so the hash is well defined for large products and gives the same
  // sky on every run.
  uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ static_cast<uint32_t>(k) * 0x85ebca77u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  // Keeps 24 bits, which a float holds exactly; both 0 and 1 can come out.
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace

// The OpenGL context must still be current here. Ids of 0 are skipped.
GlSky::~GlSky() {
  const GLuint buffers[] = {dome_vertices_, dome_indices_, star_vertices_};
  for (GLuint b : buffers) {
    if (b != 0) glDeleteBuffers(1, &b);
  }
  const GLuint arrays[] = {dome_vao_, star_vao_, empty_vao_};
  for (GLuint a : arrays) {
    if (a != 0) glDeleteVertexArrays(1, &a);
  }
}

// Call with a context current, before the first draw. On false, `error` is set and the sky must
// not be drawn.
bool GlSky::init(std::string& error) {
  if (!dome_.build("sky dome", k_dome_vertex, k_flat_fragment, error)) return false;
  if (!disc_.build("sky disc", k_disc_vertex, k_disc_fragment, error)) return false;
  if (!stars_.build("stars", k_star_vertex, k_flat_fragment, error)) return false;
  // Locations exist only once a program is linked, hence after the builds. The braces fill the
  // structs by position, so this order must match their fields.
  du_ = {dome_.uniform("u_view_proj"), dome_.uniform("u_eye"),      dome_.uniform("u_zenith"),
         dome_.uniform("u_horizon"),   dome_.uniform("u_to_light"), dome_.uniform("u_glow_color")};
  cu_ = {disc_.uniform("u_view_proj"), disc_.uniform("u_eye"), disc_.uniform("u_to_light"), disc_.uniform("u_color"),
         disc_.uniform("u_radius")};
  su_ = {stars_.uniform("u_view_proj"), stars_.uniform("u_eye"), stars_.uniform("u_density")};

  // The dome: rings from a little below the horizon (where the world hides it) to the top,
  // denser near the horizon where the colour changes fastest.
  std::vector<Vec3> directions;
  for (int r = 0; r <= k_rings; ++r) {
    const float t = static_cast<float>(r) / k_rings;
    // Squaring t packs the rings low: ring 0 is at -0.15 rad, ring 6 (t = 0.5) only at about 0.28,
    // and ring 12 at the zenith.
    const float elevation = -0.15f + (k_pi * 0.5f + 0.15f) * t * t;
    // The last column repeats the first direction to close the seam, so a ring has 33 vertices,
    // not 32.
    for (int a = 0; a <= k_around; ++a) {
      const float az = 2.0f * k_pi * static_cast<float>(a) / k_around;
      directions.emplace_back(std::cos(elevation) * std::cos(az), std::sin(elevation), std::cos(elevation) * std::sin(az));
    }
  }
  std::vector<uint32_t> indices;
  for (int r = 0; r < k_rings; ++r) {
    for (int a = 0; a < k_around; ++a) {
      // Vertex number in the flat list: ring 1, column 0 is 1 * 33 + 0 = 33.
      const auto at = [](int ring, int around) { return static_cast<uint32_t>(ring * (k_around + 1) + around); };
      indices.insert(indices.end(), {at(r, a), at(r + 1, a), at(r + 1, a + 1), at(r, a), at(r + 1, a + 1), at(r, a + 1)});
    }
  }
  dome_index_count_ = static_cast<int>(indices.size());
  glGenVertexArrays(1, &dome_vao_);
  glGenBuffers(1, &dome_vertices_);
  glGenBuffers(1, &dome_indices_);
  glBindVertexArray(dome_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, dome_vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vec3)), directions.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first; drawing then needs only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dome_indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);

  // Stars spread evenly over the upper sky, each with a brightness.
  std::vector<Vec4> stars;
  for (int i = 0; i < k_stars; ++i) {
    // Equal steps of height cover equal areas of a sphere, so a uniform y gives an even spread.
    // The radius keeps the direction at unit length: y = 0.6 gives r = 0.8.
    const float y = star_random(i, 0);
    const float az = 2.0f * k_pi * star_random(i, 1);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    stars.emplace_back(r * std::cos(az), y, r * std::sin(az), star_random(i, 2));
  }
  star_count_ = static_cast<int>(stars.size());
  glGenVertexArrays(1, &star_vao_);
  glGenBuffers(1, &star_vertices_);
  glBindVertexArray(star_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, star_vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(Vec4)), stars.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  // The core profile refuses to draw without a vertex array, even for the disc, whose corners come
  // from gl_VertexID alone.
  glGenVertexArrays(1, &empty_vao_);
  glBindVertexArray(0);
  // Also catches an error left pending by OpenGL calls made before this method.
  if (glGetError() != GL_NO_ERROR) {
    error = "OpenGL error while setting up the sky";
    return false;
  }
  return true;
}

// `to_light` must have unit length: the glow raises its dot product to high powers, and the disc's
// size assumes distance 1.
void GlSky::draw(const Mat4& view_proj, Vec3 eye, Vec3 to_light, const RenderSettings& settings) {
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared 1.0, so GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);

  const bool disc = settings.sun_disc_size > 0;
  const Color z = settings.sky_color, h = settings.sky_horizon_color, d = settings.sun_disc_color;
  dome_.use();
  glUniformMatrix4fv(du_.view_proj, 1, GL_FALSE, &view_proj[0][0]);
  glUniform3f(du_.eye, eye.x, eye.y, eye.z);
  glUniform3f(du_.zenith, z.r, z.g, z.b);
  glUniform3f(du_.horizon, h.r, h.g, h.b);
  glUniform3f(du_.to_light, to_light.x, to_light.y, to_light.z);
  // Without a disc the glow is black and the dome stays a plain gradient. With one, looking
  // straight at the light adds 0.25 + 0.10 = 0.35 of its colour.
  glUniform3f(du_.glow_color, disc ? d.r : 0.0f, disc ? d.g : 0.0f, disc ? d.b : 0.0f);
  glBindVertexArray(dome_vao_);
  glDrawElements(GL_TRIANGLES, dome_index_count_, GL_UNSIGNED_INT, nullptr);

  if (settings.sky_stars > 0) {
    stars_.use();
    glUniformMatrix4fv(su_.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(su_.eye, eye.x, eye.y, eye.z);
    // The clamp keeps the shader's brightness threshold, 1 - density, within 0..1; a setting of
    // 0.25 gives 0.75.
    glUniform1f(su_.density, std::clamp(settings.sky_stars, 0.0f, 1.0f));
    // Without this OpenGL ignores the gl_PointSize the star shader writes.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(star_vao_);
    glDrawArrays(GL_POINTS, 0, star_count_);
    glDisable(GL_PROGRAM_POINT_SIZE);
  }

  // Comes after the stars so that the disc covers those behind it.
  if (disc) {
    disc_.use();
    glUniformMatrix4fv(cu_.view_proj, 1, GL_FALSE, &view_proj[0][0]);
    glUniform3f(cu_.eye, eye.x, eye.y, eye.z);
    glUniform3f(cu_.to_light, to_light.x, to_light.y, to_light.z);
    glUniform3f(cu_.color, d.r, d.g, d.b);
    // The setting is a radius in degrees, capped at 20. At 5 degrees the tangent is about 0.087,
    // and the quad's half width 1.2 times that, about 0.105.
    glUniform1f(cu_.radius, std::tan(glm::radians(std::min(settings.sun_disc_size, 20.0f))));
    glEnable(GL_BLEND);
    // Blends colour by the edge's alpha but leaves the framebuffer's own alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisable(GL_BLEND);
  }
  // Depth writes must come back on, since a later depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

}  // namespace ih
