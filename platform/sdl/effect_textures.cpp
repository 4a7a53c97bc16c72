#include "platform/sdl/effect_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/texture_noise.h"

namespace ih {

namespace {

using texture_noise::blank;
using texture_noise::lattice;
using texture_noise::put;

/// Two octaves of tiling value noise over a texture `size` pixels wide, 0..1.
float blotches(int px, int py, int size, int cells, uint32_t seed) {
  return texture_noise::fractal(px, py, size, cells, 2, seed);
}

/// Distance of a pixel centre from the texture's centre, 0 there and 1 at the middle of an edge.
float radius(int x, int y, int size) {
  const float h = static_cast<float>(size) * 0.5f;
  const float dx = (static_cast<float>(x) + 0.5f - h) / h, dy = (static_cast<float>(y) + 0.5f - h) / h;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

const std::vector<std::string>& effect_texture_names() {
  static const std::vector<std::string> names = {"camo", "puff", "spark", "bullet_hole", "scorch"};
  return names;
}

RgbaImage generate_effect_texture(std::string_view name) {
  if (name == "camo") {
    // Three tones of blotches; the uniform's colour tints them.
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float a = blotches(x, y, k_size, 4, 5), b = blotches(x, y, k_size, 4, 9);
        const float grey = a > 0.56f ? 0.66f : (b > 0.6f ? 0.42f : 1.0f);
        put(img, x, y, grey * (0.94f + 0.06f * lattice(x, y, 3)), 1.0f);
      }
    }
    return img;
  }
  if (name == "puff") {
    // A soft, slightly lumpy ball of smoke or dust: white, its shape in the alpha.
    constexpr int k_size = 64;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float r = radius(x, y, k_size);
        const float lumps = 0.7f + 0.3f * blotches(x, y, k_size, 4, 13);
        const float edge = std::clamp(1.0f - r, 0.0f, 1.0f);
        put(img, x, y, 0.85f + 0.15f * lumps, std::pow(edge, 1.4f) * lumps);
      }
    }
    return img;
  }
  if (name == "spark") {
    // A streak: bright along its middle, fading to both ends and both edges.
    constexpr int k_size = 32;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      const float across = std::abs((static_cast<float>(y) + 0.5f) / k_size * 2.0f - 1.0f);
      for (int x = 0; x < k_size; ++x) {
        const float along = std::abs((static_cast<float>(x) + 0.5f) / k_size * 2.0f - 1.0f);
        const float a = std::clamp(1.0f - across, 0.0f, 1.0f) * std::clamp(1.0f - along * along, 0.0f, 1.0f);
        put(img, x, y, 1.0f, a * a);
      }
    }
    return img;
  }
  if (name == "bullet_hole") {
    // A black hole in a ring of chipped, darkened surface, fading out at its rim.
    constexpr int k_size = 64;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float r = radius(x, y, k_size) * (0.9f + 0.2f * lattice(x, y, 21));
        float grey = 0.0f, alpha = 0.0f;
        if (r < 0.22f) {
          grey = 0.03f;
          alpha = 1.0f;
        } else if (r < 1.0f) {
          grey = 0.12f + 0.25f * r;
          alpha = std::pow(1.0f - (r - 0.22f) / 0.78f, 1.6f) * 0.85f;
        }
        put(img, x, y, grey, alpha);
      }
    }
    return img;
  }
  if (name == "scorch") {
    // A burnt patch with a ragged edge.
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) {
        const float r = radius(x, y, k_size) + 0.35f * (blotches(x, y, k_size, 8, 17) - 0.5f);
        const float alpha = std::clamp((1.0f - r) * 2.2f, 0.0f, 1.0f) * 0.9f;
        put(img, x, y, 0.05f + 0.1f * blotches(x, y, k_size, 16, 19), alpha);
      }
    }
    return img;
  }
  return {};
}

}  // namespace ih
