#pragma once
// Picture: a decoded picture held in memory (a downloaded house ad, say), drawn by raw images
// that point at it. Pixels are straight-alpha RGBA, rows from the top. The renderer uploads a
// picture once and lets its texture go when the last holder drops the picture.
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
};

/// Components share pictures by handle; a null handle is "no picture".
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace ih
