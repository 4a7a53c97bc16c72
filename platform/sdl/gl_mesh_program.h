#pragma once
// GlMeshProgram: the lit mesh shader in the variant a quality level asks for: with or
// without the sun's shadows (one soft lookup, or four for smoother edges) and with or
// without broad patches of variation over textured surfaces. Every variant lights by the
// sun, a sky-and-ground ambient, a fixed number of lamps (0, 2, 4 or 8) and fog, and lays
// textures on by the mesh's coordinates or in metres (Material::texture_mapping).
#include <epoxy/gl.h>

#include <string>

#include "platform/sdl/gl_program.h"

namespace ih {

struct MeshShaderFeatures {
  /// 0 no shadows, 1 one filtered lookup, 4 four of them.
  int shadow_taps = 0;
  bool surface_detail = false;
  /// Lamps lit by: 0, 2, 4 or 8.
  int point_lights = 0;
  friend bool operator==(const MeshShaderFeatures&, const MeshShaderFeatures&) = default;
};

/// Texture units the mesh shader reads.
inline constexpr GLint k_unit_texture = 0;
inline constexpr GLint k_unit_variation = 1;
inline constexpr GLint k_unit_shadow = 2;

class GlMeshProgram {
 public:
  struct Uniforms {
    GLint view_proj, uv_scale, uv_offset, mapping, uv_metres, texture, to_light, light_color, ambient, emissive, eye;
    GLint fog_mode, fog_color, fog_params;
    GLint point_position, point_color, point_range;
    GLint variation, variation_strength;
    GLint shadow_map, shadow_matrix, shadow_texel;
  };

  bool build(MeshShaderFeatures features, std::string& error);
  bool built() const { return program_.id() != 0; }
  void use() const { program_.use(); }
  const Uniforms& uniforms() const { return u_; }
  const MeshShaderFeatures& features() const { return features_; }

 private:
  GlProgram program_;
  Uniforms u_{};
  MeshShaderFeatures features_;
};

/// The fog function both the mesh and the line shaders use (mode 0 off, 1 linear,
/// 2 exponential, 3 exponential squared, as RenderSettings::fog_visibility).
extern const char* const k_fog_shader_source;

}  // namespace ih
