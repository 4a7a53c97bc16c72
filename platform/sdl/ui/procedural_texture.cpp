#include "platform/sdl/ui/procedural_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ih {

namespace {
RgbaImage blank(int width, int height) {
  RgbaImage img;
  img.width = width;
  img.height = height;
  img.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  return img;
}

void put_grey(RgbaImage& img, int x, int y, uint8_t v) {
  uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  p[0] = p[1] = p[2] = v;
  p[3] = 255;
}

/// Hash of a lattice point, 0..1.
float lattice(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
}  // namespace

RgbaImage procedural_texture(std::string_view name) {
  if (name == "white") return blank(4, 4);
  if (name == "checker") {
    // Light cells over white, so a tint still shows through both.
    RgbaImage img = blank(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) put_grey(img, x, y, ((x / 8) + (y / 8)) % 2 ? 255 : 170);
    }
    return img;
  }
  if (name == "stripes") {
    RgbaImage img = blank(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) put_grey(img, x, y, ((x + y) / 16) % 2 ? 255 : 140);
    }
    return img;
  }
  if (name == "hazard") {
    // Slanted bands on a clear ground, long and low for a thin stripe along a panel: drawn
    // about 600 by 10 pixels, its bands lean at about 45 degrees.
    constexpr int k_width = 512, k_height = 8, k_band = 8;
    RgbaImage img = blank(k_width, k_height);
    for (int y = 0; y < k_height; ++y) {
      for (int x = 0; x < k_width; ++x) {
        if (((x + y) / k_band) % 2 == 0) continue;  // a band: white, opaque
        uint8_t* p = &img.pixels[(static_cast<size_t>(y) * k_width + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 0;
      }
    }
    return img;
  }
  if (name == "noise") {
    // Value noise on a lattice that wraps with the texture, so it tiles.
    constexpr int k_size = 128, k_cell = 16, k_cells = k_size / k_cell;
    RgbaImage img = blank(k_size, k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const int cx = x / k_cell, cy = y / k_cell;
        const int nx = (cx + 1) % k_cells, ny = (cy + 1) % k_cells;
        float fx = static_cast<float>(x % k_cell) / k_cell;
        float fy = static_cast<float>(y % k_cell) / k_cell;
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float v = glm::mix(glm::mix(lattice(cx, cy), lattice(nx, cy), fx),
                                 glm::mix(lattice(cx, ny), lattice(nx, ny), fx), fy);
        put_grey(img, x, y, static_cast<uint8_t>(std::lround(127.0f + 128.0f * v)));
      }
    }
    return img;
  }
  if (name == "vignette") {
    // Clear in the middle, darkening towards the edges and most in the corners: tint it to
    // frame the screen.
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size, k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / k_size * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / k_size * 2.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
        const float a = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
        img.pixels[(static_cast<size_t>(y) * k_size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * a * a));
      }
    }
    return img;
  }
  return {};
}

}  // namespace ih
