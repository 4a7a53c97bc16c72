#pragma once
// Picture: straight-alpha RGBA pixels held in memory, rows from the top: a decoded picture (a
// downloaded house ad, say) drawn by raw images that point at it, or pixels the renderer makes
// on the CPU (texts, textures). The renderer uploads a shared picture once and lets its texture
// go when the last holder drops the picture.
#include <cstdint>
#include <memory>
#include <vector>

namespace ih {

struct Picture {
  int width = 0;
  int height = 0;
  /// Four bytes a pixel, rows from the top.
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  /// Alpha at a pixel (0 outside).
  uint8_t alpha_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
  }
};

/// Components share pictures by handle; a null handle is "no picture".
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace ih
