#include "platform/sdl/material_textures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ih::test {
namespace {

/// Mean difference of grey values between columns x0 and x1 (wrapping).
double column_step(const RgbaImage& img, int x0, int x1) {
  double sum = 0;
  for (int y = 0; y < img.height; ++y) {
    const size_t a = (static_cast<size_t>(y) * img.width + x0) * 4;
    const size_t b = (static_cast<size_t>(y) * img.width + x1) * 4;
    sum += std::abs(static_cast<int>(img.pixels[a]) - static_cast<int>(img.pixels[b]));
  }
  return sum / img.height;
}

TEST(MaterialTexturesTest, EveryNamedTextureIsMadeTheSameEachTimeAndTiles) {
  for (const std::string& name : material_texture_names()) {
    SCOPED_TRACE(name);
    const RgbaImage img = generate_material_texture(name);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * img.height * 4);
    // Mipmaps and repeat wrapping behave best with power-of-two sizes.
    EXPECT_EQ(img.width & (img.width - 1), 0);
    EXPECT_EQ(img.height & (img.height - 1), 0);
    EXPECT_EQ(generate_material_texture(name).pixels, img.pixels);

    // The wrap from the last column to the first is no bigger a step than steps inside.
    double worst_inside = 0;
    for (int x = 0; x + 1 < img.width; ++x) worst_inside = std::max(worst_inside, column_step(img, x, x + 1));
    EXPECT_LE(column_step(img, img.width - 1, 0), worst_inside + 1e-9);
  }
}

TEST(MaterialTexturesTest, TexturesDifferAndUnknownNamesGiveNothing) {
  EXPECT_NE(generate_material_texture("noise").pixels, generate_material_texture("concrete").pixels);
  EXPECT_TRUE(generate_material_texture("marble").empty());
  EXPECT_TRUE(generate_material_texture("").empty());
  // The beam fades to nothing at its edges and is brightest in the middle.
  const RgbaImage beam = generate_material_texture("beam");
  const auto alpha = [&](int y) { return beam.alpha_at(0, y); };
  EXPECT_LT(alpha(0), 20);
  EXPECT_GT(alpha(beam.height / 2), 200);
}

}  // namespace
}  // namespace ih::test
