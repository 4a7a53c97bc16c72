#pragma once
// Building blocks of the procedural textures: a lattice hash, smooth value noise and its
// octaves on lattices that wrap (so every texture tiles), and pixel writers. The same
// numbers come out every run, on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/ui/rgba_image.h"

namespace ih::texture_noise {

inline RgbaImage blank(int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  return img;
}

inline uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline void put_rgb(RgbaImage& img, int x, int y, float r, float g, float b, float alpha = 1.0f) {
  const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
  img.pixels[i] = to_byte(r);
  img.pixels[i + 1] = to_byte(g);
  img.pixels[i + 2] = to_byte(b);
  img.pixels[i + 3] = to_byte(alpha);
}

inline void put(RgbaImage& img, int x, int y, float grey, float alpha = 1.0f) { put_rgb(img, x, y, grey, grey, grey, alpha); }

/// A hash of lattice coordinates to 0..1.
inline float lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

/// `v` brought into 0..n-1 the way a repeating texture wraps.
inline int wrap(int v, int n) { return ((v % n) + n) % n; }

/// Smooth value noise whose lattice of `cells_x` by `cells_y` wraps, so the texture tiles.
inline float value_noise(float x, float y, int cells_x, int cells_y, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const int xa = wrap(x0, cells_x), xb = wrap(x0 + 1, cells_x), ya = wrap(y0, cells_y), yb = wrap(y0 + 1, cells_y);
  const float a = lattice(xa, ya, seed), b = lattice(xb, ya, seed);
  const float c = lattice(xa, yb, seed), d = lattice(xb, yb, seed);
  const float u = s(fx), v = s(fy);
  const float top = a + (b - a) * u, bottom = c + (d - c) * u;
  return top + (bottom - top) * v;
}

/// Octaves of value noise over a texture of `size` pixels, 0..1; the first octave has
/// `cells_x` by `cells_y` cells (stretched noise for grain and streaks).
inline float fractal(int px, int py, int size, int cells_x, int cells_y, int octaves, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    const float sx = static_cast<float>(cells_x) / static_cast<float>(size);
    const float sy = static_cast<float>(cells_y) / static_cast<float>(size);
    sum += value_noise(static_cast<float>(px) * sx, static_cast<float>(py) * sy, cells_x, cells_y,
                       seed + static_cast<uint32_t>(o)) * weight;
    total += weight;
    weight *= 0.5f;
    cells_x *= 2;
    cells_y *= 2;
  }
  return sum / total;
}

inline float fractal(int px, int py, int size, int cells, int octaves, uint32_t seed) {
  return fractal(px, py, size, cells, cells, octaves, seed);
}

/// 1 on a thin winding line where noise crosses its middle (cracks, seams), 0 elsewhere.
inline float crack(float noise, float width) { return std::clamp(1.0f - std::fabs(noise - 0.5f) / width, 0.0f, 1.0f); }

}  // namespace ih::texture_noise
