#include "platform/web/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace ih {

namespace {
uint32_t be16(std::string_view b, size_t i) {
  return (uint32_t(uint8_t(b[i])) << 8) | uint8_t(b[i + 1]);
}
uint32_t be32(std::string_view b, size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }

bool png_size(std::string_view b, int& width, int& height) {
  static constexpr char k_signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), k_signature, 8) != 0 || b.substr(12, 4) != "IHDR") return false;
  const uint32_t w = be32(b, 16), h = be32(b, 20);
  if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
  width = int(w);
  height = int(h);
  return true;
}

/// Whether every chunk of the PNG lies within the bytes, up to its end chunk. The decoder
/// reads as far as a chunk's length says and takes reads past the end for data, so a length
/// running past the end would keep it reading for ever.
bool png_chunks_whole(std::string_view b) {
  size_t i = 8;
  while (i + 12 <= b.size()) {
    const uint32_t length = be32(b, i);
    if (length > b.size() - i - 12) return false;
    if (b.substr(i + 4, 4) == "IEND") return true;
    i += 12 + length;
  }
  return false;
}

/// Walks the JPEG markers up to the first start-of-frame, which holds the size.
bool jpeg_size(std::string_view b, int& width, int& height) {
  if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (uint8_t(b[i]) != 0xFF) return false;
    const uint8_t marker = uint8_t(b[i + 1]);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    const uint32_t length = be16(b, i + 2);
    const bool start_of_frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame) {
      if (i + 9 > b.size()) return false;
      height = int(be16(b, i + 5));
      width = int(be16(b, i + 7));
      return true;
    }
    if (length < 2) return false;
    i += 2 + length;
  }
  return false;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class PictureFormat { none, png, jpeg };

PictureFormat header_format(std::string_view bytes, int& width, int& height) {
  if (png_size(bytes, width, height)) return PictureFormat::png;
  if (jpeg_size(bytes, width, height)) return PictureFormat::jpeg;
  return PictureFormat::none;
}
}  // namespace

bool picture_header_size(std::string_view bytes, int& width, int& height) {
  return header_format(bytes, width, height) != PictureFormat::none;
}

void prepare_picture_decoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

DecodedPicture decode_picture(std::string_view bytes, int max_side) {
  int w = 0, h = 0;
  const PictureFormat format = header_format(bytes, w, h);
  if (format == PictureFormat::none) return {nullptr, "the answer is not a PNG or JPEG picture"};
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
    return {nullptr, "the picture is " + size + ", more than " + std::to_string(max_side) + " on a side"};
  }
  if (format == PictureFormat::png && !png_chunks_whole(bytes)) {
    return {nullptr, "the picture is cut short: a part of it runs past its end"};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!source) return {nullptr, std::string("cannot read the picture: ") + SDL_GetError()};
  // The loader of the format the header names: SDL2_image's own guess would hand bytes that
  // start like a JPEG but are not one to any other decoder it has (its SVG one among them,
  // which draws at whatever size the text asks for).
  Surface loaded(format == PictureFormat::png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
  SDL_RWclose(source);
  if (!loaded) return {nullptr, std::string("the picture does not decode: ") + IMG_GetError()};
  // The header may lie; the decoded size is what counts.
  if (loaded->w != w || loaded->h != h) return {nullptr, "the picture's size differs from its header"};
  Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {nullptr, "the picture cannot be converted"};
  auto picture = std::make_shared<Picture>();
  picture->width = rgba->w;
  picture->height = rgba->h;
  picture->pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  const auto* row = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
    std::memcpy(picture->pixels.data() + size_t(y) * size_t(rgba->w) * 4, row, size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return {std::move(picture), {}};
}

}  // namespace ih
