#pragma once
// GlTextureCache: the GPU textures materials name, generated and uploaded the first time a
// name is drawn (or all at once before the first frame). An unknown name is logged once and
// drawn white.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace ih {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// The texture of a material's texture name; the empty name is plain white.
  GLuint get(const std::string& name);
  /// Makes every texture a material can name now, so no frame pays for one later.
  void make_all();
  int size() const { return static_cast<int>(textures_.size()); }

 private:
  GLuint upload(const std::string& name);
  std::unordered_map<std::string, GLuint> textures_;
  GLuint white_ = 0;
  float max_anisotropy_ = -1.0f;  // looked up on first upload
};

}  // namespace ih
