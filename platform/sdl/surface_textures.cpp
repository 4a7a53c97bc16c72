#include "platform/sdl/surface_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/sdl/texture_noise.h"

namespace ih {

namespace {

using namespace texture_noise;

constexpr float k_two_pi = 6.2831853f;

struct Rgb {
  float r, g, b;
};

Rgb grey(float v) { return {v, v, v}; }
Rgb tint(float v, float r, float g, float b) { return {v * r, v * g, v * b}; }
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

/// A square texture of `size` pixels painted by `colour(x, y)`.
RgbaImage paint(int size, const std::function<Rgb(int, int)>& colour) {
  RgbaImage img = blank(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgb c = colour(x, y);
      put_rgb(img, x, y, c.r, c.g, c.b);
    }
  }
  return img;
}

/// Where a pixel falls in a running bond of blocks `w` by `h` pixels, every other row shifted
/// by half a block: the block's column and row and the pixel's distance to its nearest edge.
struct BondCell {
  int column, row;
  float u, v;      ///< position inside the block, 0..1
  float edge;      ///< pixels to the nearest joint
};

BondCell bond(int x, int y, int w, int h, int size) {
  const int row = y / h;
  const int shifted = wrap(x + (row % 2) * (w / 2), size);
  const int column = shifted / w;
  const int bx = shifted % w, by = y % h;
  const float edge = static_cast<float>(std::min({bx, w - 1 - bx, by, h - 1 - by}));
  return {column, row, (static_cast<float>(bx) + 0.5f) / static_cast<float>(w),
          (static_cast<float>(by) + 0.5f) / static_cast<float>(h), edge};
}

RgbaImage sand() {
  // Soft ripples the wind left, fine grains and the odd pebble.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float wobble = fractal(x, y, n, 4, 2, 31);
    const float ripple = std::sin((static_cast<float>(y) / n * 5.0f + wobble * 0.8f) * k_two_pi);
    const float drift = fractal(x, y, n, 8, 3, 33);
    float g = 0.84f + 0.05f * ripple + 0.10f * (drift - 0.5f) + 0.10f * (lattice(x, y, 37) - 0.5f);
    if (lattice(x / 4, y / 4, 39) > 0.985f && lattice(x, y, 41) > 0.3f) g -= 0.22f;
    return tint(g, 1.0f, 0.97f, 0.92f);
  });
}

RgbaImage sandstone() {
  // Dressed blocks laid in courses, each a shade of its own, with soft strata and worn pits.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const BondCell c = bond(x, y, 64, 32, n);
    const float joint = std::clamp(1.0f - c.edge / 2.0f, 0.0f, 1.0f);
    const float strata = 0.04f * std::sin((static_cast<float>(y) / n * 24.0f + fractal(x, y, n, 4, 2, 43) * 1.5f) * k_two_pi);
    const float block = 0.10f * (lattice(c.column, c.row, 45) - 0.5f);
    const float wear = 0.10f * (fractal(x, y, n, 16, 3, 47) - 0.5f) + 0.05f * (lattice(x, y, 49) - 0.5f);
    const float g = (0.86f + strata + block + wear) * (1.0f - 0.35f * joint);
    return tint(g, 1.0f, 0.97f, 0.93f);
  });
}

RgbaImage adobe() {
  // Mud plaster, smoothed by hand: broad blotches, hairline cracks, and patches where it has
  // fallen away from the mud bricks beneath.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float blotch = fractal(x, y, n, 4, 3, 51);
    const float fine = fractal(x, y, n, 32, 2, 53);
    float g = 0.84f + 0.12f * (blotch - 0.5f) + 0.06f * (fine - 0.5f);
    g *= 1.0f - 0.30f * crack(fractal(x, y, n, 8, 3, 55), 0.012f);
    const float fallen = fractal(x, y, n, 8, 2, 57);
    if (fallen > 0.74f) {
      const BondCell c = bond(x, y, 32, 16, n);
      const float brick = 0.72f + 0.08f * (lattice(c.column, c.row, 59) - 0.5f);
      g = c.edge < 1.0f ? 0.58f : brick;
      if (fallen < 0.755f) g *= 0.82f;  // the plaster's broken rim
    }
    return tint(g, 1.0f, 0.96f, 0.92f);
  });
}

RgbaImage concrete() {
  // Cast in panels: fine grain over blotches, the panels' seams and tie holes, rain streaks
  // running down, and a few dark pits.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float blotch = fractal(x, y, n, 4, 3, 21);
    float g = 0.80f + 0.16f * (blotch - 0.5f) + 0.08f * (lattice(x, y, 23) - 0.5f);
    g -= 0.10f * std::max(fractal(x, y, n, 32, 2, 4, 61) - 0.55f, 0.0f) * 2.0f;  // streaks
    if (lattice(x, y, 29) > 0.995f) g -= 0.25f;
    if (x % 128 == 0 || y % 128 == 0) g *= 0.78f;
    if (x % 128 == 1 || y % 128 == 1) g *= 1.06f;
    const int hx = wrap(x - 32, 64) - 32, hy = wrap(y - 32, 64) - 32;
    if (hx * hx + hy * hy <= 4) g *= 0.55f;
    return grey(g);
  });
}

RgbaImage brick() {
  // Fired bricks in a running bond, some darker from the kiln, in pale mortar.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const BondCell c = bond(x, y, 32, 16, n);
    const float mortar_noise = 0.05f * (lattice(x, y, 71) - 0.5f);
    if (c.edge < 1.5f) return grey(0.80f + mortar_noise);
    const float kiln = lattice(c.column, c.row, 73);
    const float face = 0.08f * (fractal(x, y, n, 32, 2, 75) - 0.5f) + 0.06f * (lattice(x, y, 77) - 0.5f);
    const float rim = c.edge < 2.5f ? -0.06f : 0.0f;
    const Rgb red{0.72f, 0.36f, 0.26f}, burnt{0.45f, 0.24f, 0.19f}, pale{0.80f, 0.52f, 0.38f};
    Rgb b = kiln < 0.15f ? burnt : (kiln > 0.85f ? pale : mix(red, pale, kiln * 0.4f));
    const float k = 1.0f + face + rim;
    return Rgb{b.r * k, b.g * k, b.b * k};
  });
}

RgbaImage metal() {
  // Steel plates with bevelled seams and rivets along them, brushed along their length.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    float g = 0.72f + 0.05f * (lattice(0, y, 81) - 0.5f) + 0.08f * (fractal(x, y, n, 4, 64, 2, 83) - 0.5f);
    g += 0.08f * (fractal(x, y, n, 4, 3, 85) - 0.5f);
    const int px = x % 128, py = y % 64;
    if (px == 0 || py == 0) g *= 0.55f;
    else if (px == 1 || py == 1) g *= 1.12f;
    const int rx = wrap(x, 16) - 8, ry = py - 5;  // along the plate's top seam
    const int qx = px - 5, qy = wrap(y, 16) - 8;  // and its left one
    if (rx * rx + ry * ry <= 3 || qx * qx + qy * qy <= 3) g = 0.92f;
    return grey(g);
  });
}

RgbaImage corrugated() {
  // Shipping-container steel: deep vertical ribs, dirt streaking down and spots of rust.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float rib = std::sin(static_cast<float>(x) / n * 16.0f * k_two_pi);
    float g = 0.80f + 0.14f * rib + 0.06f * (lattice(x, y, 91) - 0.5f);
    g -= 0.14f * std::max(fractal(x, y, n, 32, 2, 3, 93) - 0.5f, 0.0f) * 2.0f;
    const float rust = std::clamp((fractal(x, y, n, 8, 3, 95) - 0.66f) * 6.0f, 0.0f, 1.0f);
    return mix(grey(g), tint(g * 0.85f, 1.0f, 0.72f, 0.52f), rust);
  });
}

RgbaImage snow() {
  // Wind-packed drifts with bluish hollows and the odd glint of ice.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float drift = fractal(x, y, n, 4, 3, 101);
    const float fine = fractal(x, y, n, 32, 2, 103);
    float g = 0.90f + 0.10f * (drift - 0.5f) + 0.05f * (fine - 0.5f);
    if (lattice(x, y, 105) > 0.996f) g += 0.08f;
    const float hollow = std::clamp((0.5f - drift) * 2.0f, 0.0f, 1.0f);
    return Rgb{g * (1.0f - 0.06f * hollow), g * (1.0f - 0.02f * hollow), g};
  });
}

/// Wood grain along x for a board whose own shade is `shade`.
float grain(int x, int y, int size, float shade, uint32_t seed) {
  const float lines = fractal(x, y, size, 2, 32, 3, seed);
  const float rings = 0.5f + 0.5f * std::sin((static_cast<float>(y) / size * 40.0f + lines * 6.0f) * k_two_pi);
  return shade * (0.86f + 0.10f * rings + 0.06f * (lattice(x, y, seed + 7) - 0.5f));
}

RgbaImage wood() {
  // Boards laid along, with gaps between them, butt joints and nails.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const int board = y / 32;
    const int joint_at = static_cast<int>(lattice(board, 0, 111) * 128.0f);
    const int along = wrap(x - joint_at, 128);
    const float shade = 0.82f + 0.16f * (lattice(board, along / 128, 113) - 0.5f);
    float g = grain(x, y, n, shade, 115);
    const int by = y % 32;
    if (by == 0 || by == 31) g *= 0.45f;
    if (along == 0) g *= 0.5f;
    if ((along == 4 || along == 123) && (by == 8 || by == 23)) g = 0.35f;
    return tint(g, 1.0f, 0.94f, 0.86f);
  });
}

RgbaImage crate() {
  // One face of a wooden crate: a frame of boards round its edge, a diagonal brace, and
  // upright boards behind.
  constexpr int n = 256;
  constexpr int frame = 30;
  return paint(n, [](int x, int y) {
    const bool in_frame = x < frame || x >= n - frame || y < frame || y >= n - frame;
    const float d = std::fabs(static_cast<float>(x - y)) / 1.41421356f;
    const bool in_brace = !in_frame && d < frame * 0.5f;
    float g;
    if (in_frame) {
      const bool horizontal = (y < frame || y >= n - frame) && x >= 4 && x < n - 4;
      g = horizontal ? grain(x, y, n, 0.78f, 121) : grain(y, x, n, 0.78f, 123);
      const int e = std::min({x, n - 1 - x, y, n - 1 - y});
      if (e < 2 || (e >= frame - 2 && e < frame)) g *= 0.55f;
    } else if (in_brace) {
      g = grain(x + y, x - y + n, n, 0.80f, 125);
      if (d > frame * 0.5f - 2) g *= 0.55f;
    } else {
      const int plank = x / 49;
      g = grain(y, x, n, 0.68f + 0.10f * (lattice(plank, 1, 127) - 0.5f), 129);
      if (x % 49 == 0) g *= 0.45f;
    }
    return tint(g, 1.0f, 0.93f, 0.82f);
  });
}

RgbaImage water() {
  // Small waves crossing one another, their crests catching the light.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    const float fx = static_cast<float>(x) / n, fy = static_cast<float>(y) / n;
    const float warp = fractal(x, y, n, 4, 2, 131) * 2.0f;
    const float w1 = std::sin((fx * 6.0f + fy * 2.0f + warp) * k_two_pi);
    const float w2 = std::sin((fx * -3.0f + fy * 7.0f + warp * 0.7f) * k_two_pi);
    const float waves = 0.5f + 0.25f * (w1 + w2);
    const float crest = std::pow(std::clamp(waves, 0.0f, 1.0f), 6.0f);
    const float g = 0.62f + 0.18f * waves + 0.25f * crest + 0.06f * (fractal(x, y, n, 16, 2, 133) - 0.5f);
    return grey(g);
  });
}

RgbaImage sandbag() {
  // Filled sacks laid in staggered courses: each bulges in the middle and sags a little at
  // its ends, with deep creases where they press together and a weave in the cloth.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const BondCell c = bond(x, y, 64, 32, n);
    const float u = c.u * 2.0f - 1.0f, v = c.v * 2.0f - 1.0f;
    const float sag = 0.18f * u * u;  // the ends sit lower than the middle
    const float vv = std::clamp((v + sag) / (1.0f - sag * 0.5f), -1.0f, 1.0f);
    const float across = std::sqrt(std::max(0.0f, 1.0f - std::pow(std::fabs(u), 3.0f)));
    const float up = std::sqrt(std::max(0.0f, 1.0f - vv * vv));
    const float bulge = across * up;
    // Light from above: the top of each sack is brighter than its underside.
    const float shade = 0.30f + 0.62f * std::pow(bulge, 0.7f) - 0.12f * vv;
    const float weave = 0.03f * ((x + y) % 2 ? 1.0f : -1.0f) + 0.05f * (lattice(x, y, 141) - 0.5f);
    const float sack = 1.0f + 0.08f * (lattice(c.column, c.row, 143) - 0.5f);
    return grey(shade * sack + weave);
  });
}

RgbaImage asphalt() {
  // Dark tar and grit, patched here and there, with cracks.
  constexpr int n = 256;
  return paint(n, [](int x, int y) {
    float g = 0.62f + 0.14f * (lattice(x, y, 151) - 0.5f) + 0.10f * (fractal(x, y, n, 8, 3, 153) - 0.5f);
    if (fractal(x, y, n, 3, 2, 155) > 0.64f) g *= 0.88f;
    g *= 1.0f - 0.35f * crack(fractal(x, y, n, 6, 3, 157), 0.01f);
    if (lattice(x, y, 159) > 0.993f) g += 0.2f;
    return grey(g);
  });
}

RgbaImage bark() {
  // A palm's trunk: the stubs of old fronds in rings, rough between them.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const float ring = static_cast<float>(y % 16) / 16.0f;
    const float g = 0.55f + 0.35f * ring + 0.12f * (fractal(x, y, n, 16, 4, 2, 161) - 0.5f);
    return tint(g, 1.0f, 0.9f, 0.78f);
  });
}

RgbaImage leaves() {
  // Needles or fronds: dense strokes along the leaf with light and dark among them.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const float strokes = fractal(x, y, n, 32, 2, 2, 171);
    const float clumps = fractal(x, y, n, 4, 2, 173);
    const float g = 0.55f + 0.45f * strokes * (0.6f + 0.4f * clumps);
    return tint(g, 0.95f, 1.0f, 0.9f);
  });
}

RgbaImage window() {
  // A window seen from outside: a frame round four panes of glass that catch the sky at the
  // top. Night windows glow only where the glass is (emission follows the texture).
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const int e = std::min({x, n - 1 - x, y, n - 1 - y});
    const bool bar = std::abs(x - n / 2) < 4 || std::abs(y - n / 2) < 4;
    if (e < 10 || bar) return Rgb{0.26f, 0.24f, 0.22f};
    if (e < 12) return Rgb{0.14f, 0.13f, 0.12f};
    const float sheen = 0.5f + 0.5f * (1.0f - static_cast<float>(y % (n / 2)) / (n / 2));
    const float streak = 0.08f * std::max(0.0f, std::sin((static_cast<float>(x + y) / n * 3.0f) * k_two_pi));
    const float g = 0.42f + 0.22f * sheen + streak;
    return Rgb{g * 0.9f, g * 0.97f, g * 1.05f};
  });
}

RgbaImage window_lit() {
  // The same window lit from inside at night: warm light behind the panes, brighter low
  // down, with a curtain drawn half across one side.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const int e = std::min({x, n - 1 - x, y, n - 1 - y});
    const bool bar = std::abs(x - n / 2) < 4 || std::abs(y - n / 2) < 4;
    if (e < 10 || bar) return Rgb{0.10f, 0.09f, 0.08f};
    const float low = static_cast<float>(y) / n;
    const bool curtain = x < 34 && (x + y / 8) % 9 < 6;
    const float g = (curtain ? 0.62f : 0.92f) + 0.08f * low;
    return Rgb{g, g * 0.96f, g * 0.9f};
  });
}

RgbaImage door() {
  // A plank door in its frame, with a handle; drawn on a square, laid on a door twice as
  // tall as wide.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const int e = std::min({x, n - 1 - x, y, n - 1 - y});
    if (e < 6) return Rgb{0.30f, 0.27f, 0.24f};
    const int plank = (x - 6) / 29;
    float g = grain(y, x, n, 0.72f + 0.1f * (lattice(plank, 2, 181) - 0.5f), 183);
    if ((x - 6) % 29 == 0) g *= 0.5f;
    if (std::abs(y - 30) < 4 || std::abs(y - 98) < 4) g *= 0.85f;  // the cross battens
    const int hx = x - 104, hy = y - 64;
    if (hx * hx + hy * hy * 4 < 40) return Rgb{0.85f, 0.78f, 0.45f};
    return tint(g, 1.0f, 0.9f, 0.78f);
  });
}

RgbaImage variation() {
  // Broad, soft patches for surfaces to vary by, from dark to light.
  constexpr int n = 128;
  return paint(n, [](int x, int y) {
    const float v = fractal(x, y, n, 4, 3, 191);
    return grey(std::clamp((v - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f));
  });
}

struct Entry {
  const char* name;
  RgbaImage (*make)();
};

constexpr std::array<Entry, 19> k_textures{{
    {"sand", sand},         {"sandstone", sandstone}, {"adobe", adobe},     {"concrete", concrete},
    {"brick", brick},       {"metal", metal},         {"corrugated", corrugated}, {"snow", snow},
    {"wood", wood},         {"crate", crate},         {"water", water},     {"sandbag", sandbag},
    {"asphalt", asphalt},   {"bark", bark},           {"leaves", leaves},   {"window", window},
    {"door", door},         {"variation", variation}, {"window_lit", window_lit},
}};

}  // namespace

const std::vector<const char*>& surface_texture_names() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> out;
    for (const Entry& e : k_textures) out.push_back(e.name);
    return out;
  }();
  return names;
}

RgbaImage generate_surface_texture(std::string_view name) {
  for (const Entry& e : k_textures) {
    if (name == e.name) return e.make();
  }
  return {};
}

}  // namespace ih
