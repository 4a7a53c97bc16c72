#include "platform/sdl/ui/ui_texture.h"

#include <cstring>
#include <vector>

namespace ih {

UiTexture upload_texture(const uint8_t* rgba, int width, int height, int pitch, bool mipmaps) {
  UiTexture t;
  if (!rgba || width <= 0 || height <= 0) return t;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  if (width > max_size || height > max_size) return t;
  // Flip while packing tightly: bottom row first.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(row * height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(&flipped[row * (height - 1 - y)], rgba + static_cast<size_t>(y) * pitch, row);
  }
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    // One level only: complete even under the samplers' mipmapped minification filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  t.width = width;
  t.height = height;
  return t;
}

void release_texture(UiTexture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  texture = {};
}

}  // namespace ih
