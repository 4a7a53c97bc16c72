/*
 * Holds the mesh shader's source in pieces and builds one variant from them. A generated header
 * defines three macros, and the #if blocks in the bodies keep or drop code by their values. build
 * joins the pieces, links the program and then looks up the uniform locations the renderer sets.
 */
#include "platform/sdl/gl_mesh_program.h"

namespace ih {

// Returns the share of the surface's own colour left at distance d, 1 meaning no fog. Linear fog
// from 10 to 50 gives (50 - 20) / 40 = 0.75 at 20; an empty or reversed span becomes a hard cut at
// the start. With density 0.01, distance 50 leaves about 0.61 in mode 2 and 0.78 in mode 3.
const char* const k_fog_shader_source = R"(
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

namespace {

// The attribute locations must match the k_attr constants; a_model fills slots 3 to 6. With a
// scale of 2 along x, sq.x is 4 and the normal's x becomes 2 / 4 = 0.5, the inverse scale it
// needs. Mapping 1 measures the world position along the object's axes, so its texture coordinates
// include where the object stands. v_shadow drops w without dividing, so the shadow matrix must
// leave w at 1, as an orthographic one does.
constexpr const char* k_vertex_body = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
// 0: the mesh's uvs. 1: metres along the object's own axes, picked by the face (flat-faced
// meshes). 2: the mesh's uvs stretched to metres by the object's size (round meshes, whose
// uvs wrap around them; u_uv_metres is what one uv unit spans on the unit mesh).
uniform int u_mapping;
uniform vec2 u_uv_metres;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
#if SURFACE_DETAIL
out vec2 v_metres;
#endif
out vec4 v_color;
#if SHADOW_TAPS > 0
uniform mat4 u_shadow_matrix;
out vec3 v_shadow;
#endif
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  // For a model of rotation times scale the inverse transpose is the model divided by the
  // squared scale per axis, which saves an inverse per vertex.
  mat3 m = mat3(a_model);
  vec3 sq = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  v_normal = m * (a_normal / sq);
  vec2 uv = a_uv;
  if (u_mapping == 1) {
    vec3 inv = inversesqrt(sq);
    vec3 p = vec3(dot(world.xyz, m[0]) * inv.x, dot(world.xyz, m[1]) * inv.y, dot(world.xyz, m[2]) * inv.z);
    vec3 n = abs(a_normal);
    uv = n.x > 0.5 ? vec2(p.z, p.y) : (n.y > 0.5 ? p.xz : p.xy);
  } else if (u_mapping == 2) {
    uv = a_uv * u_uv_metres * sqrt(sq.xy);
  }
#if SURFACE_DETAIL
  v_metres = uv;
#endif
  v_world = world.xyz;
  v_uv = uv * u_uv_scale + u_uv_offset;
  v_color = a_color;
#if SHADOW_TAPS > 0
  // Looked up a few centimetres off the surface, so it does not shadow itself.
  v_shadow = (u_shadow_matrix * vec4(world.xyz + normalize(v_normal) * 0.06, 1.0)).xyz;
#endif
  gl_Position = u_view_proj * world;
}
)";

// sun_visibility compares the fragment's depth with the shadow map, and the four-tap form averages
// samples 0.75 texel off centre. The fade depends on the distance from the map's middle: at x =
// 0.9, e.x is 0.8 and it starts, at 0.95 it is halfway, and at 1.0 the surface counts as fully
// lit.
constexpr const char* k_fragment_head = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
#if SURFACE_DETAIL
in vec2 v_metres;
#endif
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_emissive;
uniform vec3 u_eye;
#if POINT_LIGHTS > 0
uniform vec3 u_point_position[POINT_LIGHTS];
uniform vec3 u_point_color[POINT_LIGHTS];
uniform float u_point_range[POINT_LIGHTS];
#endif
#if SURFACE_DETAIL
uniform sampler2D u_variation;
uniform float u_variation_strength;
#endif
#if SHADOW_TAPS > 0
in vec3 v_shadow;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
float sun_visibility() {
#if SHADOW_TAPS > 1
  float t = u_shadow_texel * 0.75;
  float lit = 0.25 * (texture(u_shadow_map, v_shadow + vec3(-t, -t, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(t, -t, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(-t, t, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(t, t, 0.0)));
#else
  float lit = texture(u_shadow_map, v_shadow);
#endif
  // Towards the map's edge the shadows fade out rather than stop at a line.
  vec2 e = abs(v_shadow.xy - 0.5) * 2.0;
  return mix(lit, 1.0, smoothstep(0.8, 1.0, max(e.x, e.y)));
}
#endif
out vec4 o_color;
)";

// Ambient light is scaled by 1.0 on a face pointing up, 0.8 on a wall and 0.6 on one pointing
// down. A lamp at half its range gives d2 / r2 = 0.25, so it adds 0.75 squared, about 0.56 of its
// colour. Normals of back faces are flipped so both sides of a surface can be lit.
constexpr const char* k_fragment_body = R"(
void main() {
  vec4 texel = texture(u_texture, v_uv);
  vec4 base = texel * v_color;
#if SURFACE_DETAIL
  // Broad lighter and darker patches, so a texture repeated over a wide surface shows no
  // pattern.
  base.rgb *= 1.0 + (texture(u_variation, v_metres * 0.045).r - 0.5) * u_variation_strength;
#endif
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float sun = max(dot(n, u_to_light), 0.0);
#if SHADOW_TAPS > 0
  // Faces turned from the sun need no lookup (whole blocks of pixels skip it).
  if (sun > 0.0) sun *= sun_visibility();
#endif
  // The sky lights what faces up more than what faces the ground.
  vec3 light = u_ambient * (0.8 + 0.2 * n.y) + u_light_color * sun;
#if POINT_LIGHTS > 0
  // A fixed count (unused ones are black): a software rasteriser runs a loop of unknown
  // length for every pixel at a cost even when it is empty.
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 to_lamp = u_point_position[i] - v_world;
    float d2 = dot(to_lamp, to_lamp);
    float r2 = u_point_range[i] * u_point_range[i];
    // Most of the view lies out of a lamp's reach; whole blocks of pixels skip it there.
    // The light falls off with distance alone, whichever way a surface faces.
    if (d2 < r2) {
      float fade = 1.0 - d2 / r2;
      light += u_point_color[i] * (fade * fade);
    }
  }
#endif
  // Glow follows the texture: a window's panes shine, its frame does not.
  vec3 lit = base.rgb * light + u_emissive * texel.rgb;
  float visibility = fog_visibility(length(v_world - u_eye));
  o_color = vec4(mix(u_fog_color, lit, visibility), base.a);
}
)";

// #version has to come before other code, so the bodies carry none of their own. The detail flag
// is written as 1 or 0 because #if needs a number.
std::string header(const MeshShaderFeatures& f) {
  return "#version 330 core\n#define SHADOW_TAPS " + std::to_string(f.shadow_taps) + "\n#define SURFACE_DETAIL " +
         std::to_string(f.surface_detail ? 1 : 0) + "\n#define POINT_LIGHTS " + std::to_string(f.point_lights) + "\n";
}

}  // namespace

// Both stages get the same header, which keeps the outputs of one and the inputs of the other in
// agreement.
bool GlMeshProgram::build(MeshShaderFeatures features, std::string& error) {
  features_ = features;
  const std::string vs = header(features) + k_vertex_body;
  const std::string fs = header(features) + k_fragment_head + k_fog_shader_source + k_fragment_body;
  if (!program_.build("mesh", vs.c_str(), fs.c_str(), error)) return false;
  const GlProgram& m = program_;
  // Filled by position, so the order must follow the members of Uniforms. A uniform the variant
  // leaves out gets -1, and GL ignores values set there.
  u_ = {m.uniform("u_view_proj"), m.uniform("u_uv_scale"), m.uniform("u_uv_offset"), m.uniform("u_mapping"),
        m.uniform("u_uv_metres"), m.uniform("u_texture"), m.uniform("u_to_light"), m.uniform("u_light_color"),
        m.uniform("u_ambient"), m.uniform("u_emissive"), m.uniform("u_eye"), m.uniform("u_fog_mode"),
        m.uniform("u_fog_color"), m.uniform("u_fog_params"),
        m.uniform("u_point_position"), m.uniform("u_point_color"), m.uniform("u_point_range"),
        m.uniform("u_variation"), m.uniform("u_variation_strength"), m.uniform("u_shadow_map"),
        m.uniform("u_shadow_matrix"), m.uniform("u_shadow_texel")};
  return true;
}

}  // namespace ih
