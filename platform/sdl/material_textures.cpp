#include "platform/sdl/material_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/effect_textures.h"

namespace ih {

namespace {

RgbaImage blank(int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  return img;
}

void put(RgbaImage& img, int x, int y, float grey, float alpha = 1.0f) {
  const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
  const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = byte(grey);
  img.pixels[i + 3] = byte(alpha);
}

void put_rgb(RgbaImage& img, int x, int y, float r, float g, float b) {
  const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
  const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  img.pixels[i] = byte(r);
  img.pixels[i + 1] = byte(g);
  img.pixels[i + 2] = byte(b);
  img.pixels[i + 3] = 255;
}

/// A hash of lattice coordinates to 0..1 (the same every run, on every machine).
float lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

/// Smooth value noise whose lattice of `cells` per side wraps, so the texture tiles.
float value_noise(float x, float y, int cells, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto wrap = [cells](int v) { return ((v % cells) + cells) % cells; };
  const auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float a = lattice(wrap(x0), wrap(y0), seed), b = lattice(wrap(x0 + 1), wrap(y0), seed);
  const float c = lattice(wrap(x0), wrap(y0 + 1), seed), d = lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
  const float u = s(fx), v = s(fy);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

/// Octaves of value noise over a texture of `size` pixels, 0..1.
float fractal(int px, int py, int size, int base_cells, int octaves, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  int cells = base_cells;
  for (int o = 0; o < octaves; ++o) {
    const float scale = static_cast<float>(cells) / static_cast<float>(size);
    sum += value_noise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells,
                       seed + static_cast<uint32_t>(o)) * weight;
    total += weight;
    weight *= 0.5f;
    cells *= 2;
  }
  return sum / total;
}

}  // namespace

const std::vector<std::string>& material_texture_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"white", "checker", "grid", "stripes", "noise", "concrete", "sand", "beam"};
    all.insert(all.end(), effect_texture_names().begin(), effect_texture_names().end());
    return all;
  }();
  return names;
}

RgbaImage generate_material_texture(std::string_view name) {
  if (name == "white") return blank(4);
  if (name == "checker") {
    // Two greys rather than black and white, so the material colour still reads on both.
    constexpr int k_size = 128, k_cell = 64;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) put(img, x, y, ((x / k_cell + y / k_cell) % 2) ? 0.62f : 1.0f);
    }
    return img;
  }
  if (name == "grid") {
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const bool line = x < 3 || y < 3 || x >= k_size - 3 || y >= k_size - 3;
        put(img, x, y, line ? 0.45f : 1.0f);
      }
    }
    return img;
  }
  if (name == "stripes") {
    constexpr int k_size = 64;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) put(img, x, y, ((x + y) / 16) % 2 ? 0.35f : 1.0f);
    }
    return img;
  }
  if (name == "noise") {
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) put(img, x, y, 0.55f + 0.45f * fractal(x, y, k_size, 8, 4, 11));
    }
    return img;
  }
  if (name == "concrete") {
    // Fine grain over blotches, with a few dark pits.
    constexpr int k_size = 256;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float blotch = fractal(x, y, k_size, 4, 3, 21);
        const float grain = lattice(x, y, 23);
        float g = 0.72f + 0.18f * (blotch - 0.5f) + 0.08f * (grain - 0.5f);
        if (lattice(x, y, 29) > 0.995f) g -= 0.25f;
        put(img, x, y, g);
      }
    }
    return img;
  }
  if (name == "sand") {
    // Warm grains over soft ripples running across the texture.
    constexpr int k_size = 256;
    RgbaImage img = blank(k_size);
    constexpr float k_two_pi = 6.2831853f;
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float wobble = fractal(x, y, k_size, 4, 2, 31);
        const float ripple = 0.5f + 0.5f * std::sin((static_cast<float>(y) / k_size * 6.0f + wobble) * k_two_pi);
        const float grain = lattice(x, y, 37);
        const float g = 0.78f + 0.10f * ripple + 0.10f * (grain - 0.5f);
        put_rgb(img, x, y, g * 1.0f, g * 0.88f, g * 0.66f);
      }
    }
    return img;
  }
  if (name == "beam") {
    // Bright core fading to the edges across v, with soft pulses along u for a moving look.
    constexpr int k_size = 64;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      const float across = std::abs((static_cast<float>(y) + 0.5f) / k_size * 2.0f - 1.0f);
      const float core = std::clamp(1.0f - across, 0.0f, 1.0f);
      for (int x = 0; x < k_size; ++x) {
        const float along = 0.75f + 0.25f * std::cos(static_cast<float>(x) / k_size * 6.2831853f);
        put(img, x, y, 1.0f, core * core * along);
      }
    }
    return img;
  }
  return generate_effect_texture(name);
}

}  // namespace ih
