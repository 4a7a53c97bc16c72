#pragma once
// UiTexture: an OpenGL texture the UI pass draws from, and the helpers that make one from
// CPU pixels. Rows are stored bottom first, so uv (0,0) is a picture's bottom-left corner,
// as the UI's y-up rectangles expect.
#include <epoxy/gl.h>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

struct UiTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

/// Uploads top-first RGBA rows (with `pitch` bytes a row) as a texture, mipmapped for
/// pictures drawn smaller than they are (texts, drawn at their own size, skip that cost);
/// an empty texture when the picture is empty or larger than the GL allows.
UiTexture upload_texture(const uint8_t* rgba, int width, int height, int pitch, bool mipmaps = true);
inline UiTexture upload_texture(const RgbaImage& image, bool mipmaps = true) {
  return upload_texture(image.pixels.data(), image.width, image.height, image.width * 4, mipmaps);
}
/// Deletes the texture and clears the handle.
void release_texture(UiTexture& texture);

}  // namespace ih
