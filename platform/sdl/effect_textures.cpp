#include "platform/sdl/effect_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ih {

namespace {

RgbaImage blank(int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  return img;
}

uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void put(RgbaImage& img, int x, int y, float grey, float alpha) {
  uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  p[0] = p[1] = p[2] = byte(grey);
  p[3] = byte(alpha);
}

float hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x27d4eb2du ^ static_cast<uint32_t>(y) * 0x165667b1u ^ seed * 0x9e3779b9u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

/// Smooth value noise on a lattice of `cells` that wraps, so the texture tiles.
float noise(float x, float y, int cells, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto wrap = [cells](int v) { return ((v % cells) + cells) % cells; };
  const auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float a = hash(wrap(x0), wrap(y0), seed), b = hash(wrap(x0 + 1), wrap(y0), seed);
  const float c = hash(wrap(x0), wrap(y0 + 1), seed), d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
  const float u = s(fx), v = s(fy);
  return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

/// Two octaves of noise over a texture `size` pixels wide, 0..1.
float blotches(int px, int py, int size, int cells, uint32_t seed) {
  const float k = static_cast<float>(cells) / static_cast<float>(size);
  const float x = static_cast<float>(px) * k, y = static_cast<float>(py) * k;
  return 0.7f * noise(x, y, cells, seed) + 0.3f * noise(x * 2.0f, y * 2.0f, cells * 2, seed + 1);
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
        put(img, x, y, grey * (0.94f + 0.06f * hash(x, y, 3)), 1.0f);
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
        const float r = radius(x, y, k_size) * (0.9f + 0.2f * hash(x, y, 21));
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
