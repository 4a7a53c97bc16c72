#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/ui/procedural_texture.h"

namespace ih::test {
namespace {

TEST(ProceduralTexture, NamedTexturesTileAndUnknownNamesAreEmpty) {
  for (const char* name : {"checker", "stripes", "hazard", "noise"}) {
    const RgbaImage img = procedural_texture(name);
    ASSERT_FALSE(img.empty()) << name;
    auto grey = [&](int x, int y) { return static_cast<int>(img.pixels[(static_cast<size_t>(y) * img.width + x) * 4]); };
    // Across each seam neighbours differ no more than neighbours inside do, so a scrolling
    // uv rect shows no line where the texture repeats.
    int seam = 0, inner = 0;
    for (int y = 0; y < img.height; ++y) {
      seam = std::max(seam, std::abs(grey(img.width - 1, y) - grey(0, y)));
      for (int x = 1; x < img.width; ++x) inner = std::max(inner, std::abs(grey(x, y) - grey(x - 1, y)));
    }
    for (int x = 0; x < img.width; ++x) seam = std::max(seam, std::abs(grey(x, img.height - 1) - grey(x, 0)));
    EXPECT_LE(seam, inner) << name;
    EXPECT_GT(inner, 0) << name;
    EXPECT_EQ(img.alpha_at(0, 0), 255) << name;
  }
  EXPECT_FALSE(procedural_texture("white").empty());
  EXPECT_TRUE(procedural_texture("pictures/logo.png").empty());
}

}  // namespace
}  // namespace ih::test
