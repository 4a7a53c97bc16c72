// Draws the game's desktop icon: a steel tile with an amber gun sight. The build runs it for
// each installed size, so the icon is made by our own code and needs no picture in the tree.
//   make_icon SIZE FILE.png
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba over(Rgba top, Rgba bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  const auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

/// Signed distance to a rounded square of half size `half` and corner radius `radius`.
float rounded_square(float x, float y, float half, float radius) {
  const float qx = std::fabs(x) - half + radius;
  const float qy = std::fabs(y) - half + radius;
  const float outside = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f));
  return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

/// Signed distance to an axis-aligned box centred at (cx, cy).
float box(float x, float y, float cx, float cy, float hx, float hy) {
  const float qx = std::fabs(x - cx) - hx;
  const float qy = std::fabs(y - cy) - hy;
  return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f);
}

/// The icon's colour at a point of the unit square centred on 0 (y grows downwards).
Rgba shade(float x, float y) {
  Rgba colour{0, 0, 0, 0};
  const float tile = rounded_square(x, y, 0.46f, 0.10f);
  if (tile < 0) {
    const float t = clamp01(y + 0.5f);  // top to bottom: lit steel to dark steel
    colour = {0.22f - 0.12f * t, 0.27f - 0.14f * t, 0.33f - 0.15f * t, 1};
    if (tile > -0.02f) colour = over({0.55f, 0.62f, 0.70f, 0.8f}, colour);  // bevel
  }
  const Rgba amber{1.0f, 0.66f, 0.16f, 1};
  const float r = std::hypot(x, y);
  const bool ring = std::fabs(r - 0.27f) < 0.035f;
  const bool ticks = box(x, y, 0, -0.27f, 0.018f, 0.12f) < 0 || box(x, y, 0, 0.27f, 0.018f, 0.12f) < 0 ||
                     box(x, y, -0.27f, 0, 0.12f, 0.018f) < 0 || box(x, y, 0.27f, 0, 0.12f, 0.018f) < 0;
  const bool dot = r < 0.04f;
  if (ring || ticks || dot) colour = over(amber, colour);
  return colour;
}

// ---- PNG writing: stored (uncompressed) deflate blocks, which every reader accepts ---------

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& body) {
  put32(png, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  png.insert(png.end(), typed.begin(), typed.end());
  put32(png, crc32(typed.data(), typed.size()));
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  put32(z, (b << 16) | a);
  return z;
}

std::vector<uint8_t> encode_png(int size, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(size));
  put32(header, static_cast<uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  chunk(png, "IHDR", header);
  std::vector<uint8_t> rows;
  for (int y = 0; y < size; ++y) {
    rows.push_back(0);  // no filter
    const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * size * 4;
    rows.insert(rows.end(), row, row + size * 4);
  }
  chunk(png, "IDAT", zlib_stored(rows));
  chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: make_icon SIZE FILE.png (SIZE 16..1024)\n");
    return 2;
  }
  constexpr int k_samples = 4;  // per axis: smooth edges at every size
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      std::array<float, 4> sum{};
      for (int sy = 0; sy < k_samples; ++sy) {
        for (int sx = 0; sx < k_samples; ++sx) {
          const Rgba c = shade((px + (sx + 0.5f) / k_samples) / size - 0.5f, (py + (sy + 0.5f) / k_samples) / size - 0.5f);
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
        }
      }
      const float a = sum[3] / (k_samples * k_samples);
      for (int i = 0; i < 3; ++i) {
        rgba.push_back(static_cast<uint8_t>(std::lround(255 * clamp01(sum[3] > 0 ? sum[i] / sum[3] : 0))));
      }
      rgba.push_back(static_cast<uint8_t>(std::lround(255 * a)));
    }
  }
  const std::vector<uint8_t> png = encode_png(size, rgba);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
