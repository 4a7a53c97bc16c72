/*
 * Turns texture names into GL ids: get() looks in a map and on a miss has upload() generate and
 * create the texture, while make_all() runs get() over the known names in advance. Unknown names
 * share one white texture, kept outside the map and made first. The GL context must be current
 * throughout, destruction included.
 */
#include "platform/sdl/gl_texture_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/log/log.h"
#include "platform/sdl/material_textures.h"

namespace ih {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, id] : textures_) {
    // Unknown names are stored with the white id, so it is skipped here and deleted once after the
    // loop.
    if (id != white_) glDeleteTextures(1, &id);
  }
  if (white_ != 0) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const std::string& name) {
  if (white_ == 0) white_ = upload("white");
  if (name.empty() || name == "white") return white_;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = upload(name);
  if (id == 0) {
    Log::warning("material texture '" + name + "' is unknown; drawing it white");
    id = white_;
  }
  // The white fallback is stored too, so an unknown name neither warns nor generates again.
  textures_.emplace(name, id);
  return id;
}

void GlTextureCache::make_all() {
  for (const std::string& name : material_texture_names()) get(name);
}

GLuint GlTextureCache::upload(const std::string& name) {
  const RgbaImage image = generate_material_texture(name);
  if (image.empty()) return 0;
  if (max_anisotropy_ < 0) {
    max_anisotropy_ = 0;
    // A GPU filters anisotropically almost for free; Mesa's software rasterisers pay about
    // twice the rest of the frame for it, so they go without.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy_);
    }
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // With no mip levels the minifying filter has to be plain GL_LINEAR, or GL treats the texture as
  // incomplete.
  const bool flat = name == "variation";
  if (!flat) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, flat ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Ground textures seen at a grazing angle stay sharp with some anisotropy.
  if (max_anisotropy_ > 1.0f) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(max_anisotropy_, 8.0f));
  }
  // This clears the active unit's 2D binding, so callers bind the id after get() returns.
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace ih
