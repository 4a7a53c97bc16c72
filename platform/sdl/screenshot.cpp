/*
 * Moves pictures between the GL framebuffer, memory and PNG files, as RGBA rows of width times 4
 * bytes with no padding, top row first. The two readers return an image without pixels when they
 * fail, and the file functions put the reason in `error`.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

namespace ih {

RgbaImage read_framebuffer(int width, int height) {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL's rows run from the bottom; pictures run from the top.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3, while
  // row 2 stays put.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = image.pixels.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.pixels.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // Every fourth byte from index 3 is alpha; whatever blending left there would make parts of the
  // saved picture see-through.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool save_png(const RgbaImage& image, const std::string& path, std::string& error) {
  if (image.empty()) {
    error = "nothing to save";
    return false;
  }
  // The surface borrows the image's pixels instead of copying them, so the image must outlive it,
  // and freeing the surface leaves them alone. Saving only reads them, hence the const_cast.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

RgbaImage load_png(const std::string& path, std::string& error) {
  RgbaImage image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return image;
  }
  // Files come in many pixel formats; converting gives one layout to copy from. The loaded surface
  // is freed before the check, so both outcomes release it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return image;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace ih
