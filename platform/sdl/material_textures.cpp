/*
 * One lookup turns a texture name into pixels. The plain patterns are drawn here, and other names
 * are passed on to the surface generator and then the effect generator. The name list is put
 * together in the same three groups, so a pattern added here needs both a branch and an entry in
 * that list.
 */
#include "platform/sdl/material_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/effect_textures.h"
#include "platform/sdl/surface_textures.h"
#include "platform/sdl/texture_noise.h"

namespace ih {

using namespace texture_noise;

const std::vector<std::string>& material_texture_names() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"white", "checker", "grid", "stripes", "noise", "beam"};
    for (const char* name : surface_texture_names()) all.emplace_back(name);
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
      // Two 64-pixel cells fit each way, so opposite edges continue the pattern when it repeats.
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
      // The diagonal pattern repeats every 32 pixels, which divides 64 and so leaves no seam.
      for (int x = 0; x < k_size; ++x) put(img, x, y, ((x + y) / 16) % 2 ? 0.35f : 1.0f);
    }
    return img;
  }
  if (name == "noise") {
    constexpr int k_size = 128;
    RgbaImage img = blank(k_size);
    for (int y = 0; y < k_size; ++y) {
      for (int x = 0; x < k_size; ++x) put(img, x, y, 0.55f + 0.45f * fractal(x, y, k_size, 8, 4, 11u));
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
        // One full cosine across the width: 1.0 at x = 0, 0.5 at x = 32, then back up to meet the
        // next repeat.
        const float along = 0.75f + 0.25f * std::cos(static_cast<float>(x) / k_size * 6.2831853f);
        put(img, x, y, 1.0f, core * core * along);
      }
    }
    return img;
  }
  // An empty image means the surface generator does not know the name, so a name known to both
  // generators gets the surface.
  if (RgbaImage surface = generate_surface_texture(name); !surface.empty()) return surface;
  return generate_effect_texture(name);
}

}  // namespace ih
