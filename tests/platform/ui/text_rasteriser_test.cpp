/*
 * Renders strings to pictures with the installed fonts and checks size, line count, ink position
 * and missing glyphs instead of comparing against stored images. A test builds a TextLayoutStyle,
 * passes it with the text to render, and measures the returned raster, often against a second
 * raster of a related text. Because both come from the same fonts, such comparisons hold without
 * fixing exact pixel values. Warnings about cut texts are read from the engine's log.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/engine.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/sdl/ui/text_rasteriser.h"

namespace ih::test {
namespace {

/// Pixels of a column range holding ink.
int ink(const RgbaImage& img, int x0, int x1, int y0 = 0, int y1 = -1) {
  // The negative default stands for the full height of the image.
  if (y1 < 0) y1 = img.height;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    // Only pixels more than half opaque count, so the faint edges of smoothed glyphs are ignored.
    for (int x = x0; x < x1; ++x) n += img.alpha_at(x, y) > 128;
  }
  return n;
}

class TextRasteriserTest : public ::testing::Test {
 protected:
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  // A wrap of 0 leaves the text on one line however long it is; only line feeds break it.
  TextLayoutStyle style(int px, float wrap = 0, HorizontalAlign align = HorizontalAlign::Left) {
    TextLayoutStyle s;
    s.pixel_size = px;
    s.wrap_width = wrap;
    s.align = align;
    return s;
  }
  Engine engine{quiet()};
  TextRasteriser text;
};

TEST_F(TextRasteriserTest, RendersInkSizedByTheTextAndFont) {
  ASSERT_TRUE(text.ready());
  const TextRaster hello = text.render("Hello", style(32));
  ASSERT_FALSE(hello.image.empty());
  EXPECT_EQ(hello.line_count, 1);
  EXPECT_EQ(hello.missing_glyphs, 0);
  EXPECT_GT(ink(hello.image, 0, hello.image.width), 100);
  EXPECT_GE(hello.image.height, 32);
  EXPECT_LT(hello.image.height, 64);

  const TextRaster longer = text.render("Hello, soldier", style(32));
  EXPECT_GT(longer.image.width, hello.image.width * 2);
  const TextRaster bigger = text.render("Hello", style(64));
  // Twice the pixel size gives about twice the width, so 15 % of the smaller picture's width is
  // allowed either way.
  EXPECT_NEAR(bigger.image.width, hello.image.width * 2, hello.image.width * 0.15);

  EXPECT_TRUE(text.render("", style(32)).image.empty());
}

TEST_F(TextRasteriserTest, WrapsAtTheWidthAndHonoursLineFeeds) {
  const std::string sentence = "Hold the bridge until the convoy has crossed the river";
  const TextRaster one = text.render(sentence, style(20));
  EXPECT_EQ(one.line_count, 1);
  EXPECT_GT(one.image.width, 300);

  const TextRaster wrapped = text.render(sentence, style(20, 160));
  EXPECT_GE(wrapped.line_count, 3);
  EXPECT_LE(wrapped.image.width, 160);
  EXPECT_GT(wrapped.image.height, one.image.height * 2);

  // A word longer than the width is split rather than run past it.
  const TextRaster split = text.render("Supercalifragilistic", style(20, 60));
  EXPECT_GE(split.line_count, 2);
  EXPECT_LE(split.image.width, 60);

  // The empty line between the two line feeds counts as well: "one", "two", "", "four".
  EXPECT_EQ(text.render("one\ntwo\n\nfour", style(20)).line_count, 4);
}

TEST_F(TextRasteriserTest, LineSpacingAndAlignmentShapeTheBlock) {
  TextLayoutStyle s = style(24);
  const int single = text.render("A\nB", s).image.height;
  s.line_spacing = 2;
  // Double spacing pushes the second line down by about one more line, which at 24 px is more than
  // the 20 asked for.
  EXPECT_GT(text.render("A\nB", s).image.height, single + 20);

  // The short second line sits left, centred or right under the long first one.
  const std::string two = "WWWWWWWW\nW";
  for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    const RgbaImage img = text.render(two, style(24, 0, align)).image;
    // Only the lower half is examined, where the single W stands. The picture is as wide as the
    // eight W's above, so that letter takes about an eighth of it and fits inside one third, even
    // when centred (about 7/16 to 9/16).
    const int w = img.width, half = img.height / 2;
    const int left = ink(img, 0, w / 3, half, img.height);
    const int middle = ink(img, w / 3, 2 * w / 3, half, img.height);
    const int right = ink(img, 2 * w / 3, w, half, img.height);
    // Ink must appear in exactly one third, so a line drawn too wide or in two places fails as
    // well.
    const bool expected[3] = {align == HorizontalAlign::Left, align == HorizontalAlign::Center,
                              align == HorizontalAlign::Right};
    EXPECT_EQ(left > 0, expected[0]) << static_cast<int>(align);
    EXPECT_EQ(middle > 0, expected[1]) << static_cast<int>(align);
    EXPECT_EQ(right > 0, expected[2]) << static_cast<int>(align);
  }
}

TEST_F(TextRasteriserTest, ArabicUsesTheArabicFontAndLatinInsideItStillHasGlyphs) {
  const TextRaster arabic = text.render("\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", style(28));
  EXPECT_NE(arabic.font_path.find("NotoSansArabic"), std::string::npos) << arabic.font_path;
  EXPECT_EQ(arabic.missing_glyphs, 0);
  EXPECT_GT(ink(arabic.image, 0, arabic.image.width), 100);

  const TextRaster mixed = text.render("AK-47 \u0633\u0644\u0627\u062d", style(28));
  EXPECT_EQ(mixed.missing_glyphs, 0);
}

TEST_F(TextRasteriserTest, OddRequestsStayBoundedAndNeverFail) {
  TextLayoutStyle s = style(1000000);
  const TextRaster huge = text.render("X", s);
  EXPECT_LE(huge.image.height, TextRasteriser::k_max_pixel_size * 2);
  s = style(0);
  EXPECT_NO_FATAL_FAILURE(text.render("tiny", s));
  s = style(20);
  s.font = "Ironhollow No Such Family";
  EXPECT_FALSE(text.render("fallback", s).image.empty());
  // s still carries the unknown family, so this combines a missing font, a bold italic request and
  // a byte that is not valid UTF-8.
  s.style = FontStyle::BoldAndItalic;
  EXPECT_FALSE(text.render("styled \xff bytes", s).image.empty());
  // Runaway texts are cut to bounded pictures rather than laid out without end.
  const std::string endless(20000, 'W');
  // Without wrapping the single line grows sideways and is cut at exactly k_max_extent; with a
  // wrap of 50 below, the same letters stack up and the height is cut instead.
  const TextRaster wide = text.render(endless, style(20));
  EXPECT_EQ(wide.image.width, TextRasteriser::k_max_extent);
  const TextRaster tall = text.render(endless, style(20, 50));
  EXPECT_LE(tall.image.width, 50);
  EXPECT_EQ(tall.image.height, TextRasteriser::k_max_extent);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "cut to"));
  // Spaces only: laid out, nothing to see.
  EXPECT_EQ(ink(text.render("   ", style(20)).image, 0, 100), 0);
}

}  // namespace
}  // namespace ih::test

namespace ih::test {
namespace {

TEST_F(TextRasteriserTest, ArabicShapedByTheLanguageTextsDrawsExactlyAsWritten) {
  // The language texts join Arabic letters; the renderer must not join or turn them again.
  for (const char* text : {"\u0627\u0644\u0639\u0628", "\u0645\u0647\u0645\u0629 3", "\u0644\u0627 (2)"}) {
    SCOPED_TRACE(text);
    // The loop variable hides the member of the same name, hence this->text.
    const TextRaster written = this->text.render(text, style(32));
    const TextRaster shaped = this->text.render(BidiText::join_arabic(text), style(32));
    ASSERT_FALSE(written.image.empty());
    // Width is compared first, because a mismatch there reads far better than two differing pixel
    // buffers.
    EXPECT_EQ(shaped.image.width, written.image.width);
    EXPECT_EQ(shaped.image.pixels, written.image.pixels);
  }
}

TEST_F(TextRasteriserTest, AVowelSignWrittenAfterItsConsonantIsDrawnWhereItsScriptPutsItFirst) {
  // Devanagari "ki" and Bengali "ki" are stored consonant first, but the vowel sign stands
  // before the consonant: a raster that begins with the bare consonant was never shaped.
  for (const auto& [consonant, syllable] : {std::pair{"\u0915", "\u0915\u093f"}, std::pair{"\u0995", "\u0995\u09bf"}}) {
    SCOPED_TRACE(syllable);
    const TextRaster bare = this->text.render(consonant, style(48));
    const TextRaster both = this->text.render(syllable, style(48));
    ASSERT_FALSE(bare.image.empty());
    ASSERT_GT(both.image.width, bare.image.width);
    // Equal heights and a wider syllable let the loop below compare the two pictures pixel by
    // pixel from the same corner without leaving either one.
    ASSERT_EQ(both.image.height, bare.image.height);
    int differing = 0;
    for (int y = 0; y < bare.image.height; ++y) {
      for (int x = 0; x < bare.image.width; ++x) {
        // Counts pixels where one picture has ink and the other has none. If the consonant were
        // drawn first in both, this area would nearly match; a sign in front shifts it, and more
        // than a quarter of the consonant's ink must then differ.
        differing += (bare.image.alpha_at(x, y) > 128) != (both.image.alpha_at(x, y) > 128);
      }
    }
    EXPECT_GT(differing, ink(bare.image, 0, bare.image.width) / 4) << "the sign comes first";
  }
}

TEST_F(TextRasteriserTest, EachScriptFindsItsFontAndACharacterNoFontHasIsNamed) {
  // Cyrillic, Thai, Devanagari, Bengali, Hebrew, Chinese, Japanese and Korean words, in that
  // order.
  for (const char* text : {"\u0425\u041e\u0420\u041e\u0428\u041e", "\u0e40\u0e25\u0e48\u0e19", "\u0916\u0947\u0932\u0947\u0902",
                           "\u0996\u09c7\u09b2\u09c1\u09a8", "\u05e9\u05d7\u05e7", "\u5f00\u59cb", "\u30d7\u30ec\u30a4",
                           "\ud50c\ub808\uc774"}) {
    EXPECT_TRUE(this->text.render(text, style(28)).missing_code_points.empty()) << text;
  }
  // U+E0100 is a variation selector with no picture of its own, so it must not be reported.
  // U+10FFFD is a private-use character, and it alone is counted as missing.
  const TextRaster odd = this->text.render("A\U000E0100\U0010FFFD", style(28));
  EXPECT_EQ(odd.missing_code_points, std::u32string(U"\U0010FFFD"));
  EXPECT_EQ(odd.missing_glyphs, 1);
}

}  // namespace
}  // namespace ih::test
