#pragma once
// RgbaImage: straight-alpha RGBA pixels made on the CPU (rasterised texts, generated
// textures) before they become GL textures.
#include <cstdint>
#include <vector>

namespace ih {

struct RgbaImage {
  int width = 0;
  int height = 0;
  /// Rows from the top, four bytes a pixel.
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  /// Alpha at a pixel (0 outside).
  uint8_t alpha_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
  }
};

}  // namespace ih
