#pragma once
// GlSky: the sky behind the world, drawn after the opaque things into the pixels nothing
// covered: a dome whose vertices carry the fade from the sky colour overhead to the horizon
// colour and the glow round the sun, the sun's (or the moon's) disc on a small quad of its
// own, and stars as points. The per-pixel work stays that of a plain gradient, which keeps
// it cheap where pixels are shaded in software.
#include <epoxy/gl.h>

#include <string>

#include "engine/core/math.h"
#include "platform/sdl/gl_program.h"

namespace ih {

class RenderSettings;

class GlSky {
 public:
  GlSky() = default;
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  bool init(std::string& error);
  /// Draws the sky for a camera at `eye` with `view_proj`; `to_light` points at the disc.
  void draw(const Mat4& view_proj, Vec3 eye, Vec3 to_light, const RenderSettings& settings);

 private:
  GlProgram dome_, disc_, stars_;
  struct {
    GLint view_proj, eye, zenith, horizon, to_light, glow_color;
  } du_{};
  struct {
    GLint view_proj, eye, to_light, color, radius;
  } cu_{};
  struct {
    GLint view_proj, eye, density;
  } su_{};
  GLuint dome_vao_ = 0, dome_vertices_ = 0, dome_indices_ = 0, star_vao_ = 0, star_vertices_ = 0;
  GLuint empty_vao_ = 0;
  int dome_index_count_ = 0, star_count_ = 0;
};

}  // namespace ih
