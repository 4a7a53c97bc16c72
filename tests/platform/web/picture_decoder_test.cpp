// Decoding downloaded pictures: small PNG and JPEG files come out at their size, RGBA; bytes
// that are no such picture, or one too large, or one built to stall the decoder come out as
// no picture with a reason. The files are the picture fuzzer's seeds and the inputs it
// found faults with.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/web/picture_decoder.h"

namespace ih {
namespace {

std::string seed(const std::string& name) {
  std::ifstream in(std::filesystem::path(IRONHOLLOW_SOURCE_DIR) / "tests/fuzz/corpus/picture" / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

constexpr int k_cap = 2048;

TEST(PictureDecoder, DecodesSmallPngAndJpegFilesAtTheirSize) {
  prepare_picture_decoding();
  struct Case {
    const char* file;
    int width, height;
  };
  for (const Case& c : {Case{"rgba_8x8.png", 8, 8}, Case{"palette_6x5.png", 6, 5}, Case{"pixel_1x1.png", 1, 1},
                        Case{"gradient_16x12.jpg", 16, 12}, Case{"pixel_1x1.jpg", 1, 1}, Case{"at_cap_2048x1.png", 2048, 1}}) {
    const DecodedPicture decoded = decode_picture(seed(c.file), k_cap);
    ASSERT_TRUE(decoded.picture) << c.file << ": " << decoded.problem;
    EXPECT_EQ(decoded.picture->width, c.width) << c.file;
    EXPECT_EQ(decoded.picture->height, c.height) << c.file;
    EXPECT_EQ(decoded.picture->pixels.size(), size_t(c.width) * size_t(c.height) * 4) << c.file;
  }
  // RGBA in memory order: the PNG's first row runs from black to red, at its own alpha.
  const PictureRef rgba = decode_picture(seed("rgba_8x8.png"), k_cap).picture;
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->pixels[0], 0);
  EXPECT_EQ(rgba->pixels[3], 128);
  EXPECT_EQ(rgba->pixels[7 * 4], 255);
  EXPECT_EQ(rgba->pixels[7 * 4 + 3], 128 + 7 * 8);
}

TEST(PictureDecoder, RefusesWhatIsNoUsablePictureAndSaysWhy) {
  prepare_picture_decoding();
  // A JPEG start and frame over a drawing in text: SDL2_image's own guess took it for one.
  std::string svg_in_jpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x0C\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
  svg_in_jpeg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"12\">"
                 "<rect width=\"16\" height=\"12\" fill=\"red\"/></svg>";
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a GIF", seed("two_by_two.gif"), "not a PNG or JPEG"},
      {"a bitmap", seed("bitmap_4x4.bmp"), "not a PNG or JPEG"},
      {"nothing", std::string(), "not a PNG or JPEG"},
      {"a PNG over the cap", seed("over_cap_4096x1.png"), "4096x1, more than 2048 on a side"},
      {"a JPEG frame over the cap", seed("wide_header.jpg"), "3000x2, more than 2048"},
      {"a PNG cut short", seed("truncated.png"), "cut short"},
      // Its second chunk claims 256 MB: the decoder used to read on past the end for ever.
      {"a PNG chunk running past the end", seed("regression_chunk_past_end.png"), "cut short"},
      // Taken for a drawing, it reached a decoder that leaked and draws at any size.
      {"a drawing after a JPEG start", seed("regression_svg_after_jpeg_start.jpg"), "does not decode"},
      {"a drawing after a JPEG frame", svg_in_jpeg, "does not decode"},
  };
  for (const Case& c : cases) {
    const DecodedPicture decoded = decode_picture(c.bytes, k_cap);
    EXPECT_FALSE(decoded.picture) << c.what;
    EXPECT_NE(decoded.problem.find(c.reason), std::string::npos) << c.what << ": " << decoded.problem;
  }
}

}  // namespace
}  // namespace ih
