#include <gtest/gtest.h>

#include "platform/sdl/ui/bidi_text.h"

namespace ih::test {
namespace {

std::u32string visual(std::string_view utf8) { return BidiText::decode_utf8(BidiText::to_visual(utf8)); }

TEST(BidiText, ArabicComesOutReversedInJoinedPresentationForms) {
  // "marhaban": meem, reh, hah, beh, alef in logical order.
  const std::u32string out = visual("\u0645\u0631\u062d\u0628\u0627");
  // Drawn left to right: final alef, medial beh, initial hah (reh does not join
  // forwards), final reh, initial meem.
  EXPECT_EQ(out, (std::u32string{0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3}));
  for (char32_t c : out) EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFF);
}

TEST(BidiText, LamAlefBecomesOneLigatureWithNoFiller) {
  EXPECT_EQ(visual("\u0644\u0627"), std::u32string{0xFEFB});
}

TEST(BidiText, LatinTextIsLeftAlone) {
  EXPECT_EQ(BidiText::to_visual("Mission 3: hold the line (x2)"), "Mission 3: hold the line (x2)");
}

TEST(BidiText, NumbersKeepTheirOrderInsideRightToLeftText) {
  // "points 25" typed right to left: the number reads 25 and sits on the left.
  const std::u32string out = visual("\u0646\u0642\u0627\u0637 25");
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out.substr(0, 3), U"25 ");
  for (char32_t c : out.substr(3)) EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFF);
  EXPECT_EQ(BidiText::paragraph_direction(BidiText::decode_utf8("\u0646\u0642\u0627\u0637 25")),
            TextDirection::RightToLeft);
}

TEST(BidiText, ArabicWordInsideLatinTextStaysAtItsEnd) {
  const std::u32string out = visual("Score 100 \u0646\u0642\u0627\u0637");
  EXPECT_EQ(out.substr(0, 10), U"Score 100 ");
  EXPECT_EQ(out.size(), 14u);
  EXPECT_EQ(BidiText::paragraph_direction(BidiText::decode_utf8("Score 100 \u0646")), TextDirection::LeftToRight);
}

TEST(BidiText, EachLineIsReorderedOnItsOwn) {
  const std::u32string out = visual("\u0644\u0627\nOK");
  EXPECT_EQ(out, (std::u32string{0xFEFB, U'\n', U'O', U'K'}));
}

TEST(BidiText, Utf8RoundTripsAndMalformedBytesBecomeReplacements) {
  const std::string text = "a\u00e9\u0645\u20ac\U0001F600";
  EXPECT_EQ(BidiText::encode_utf8(BidiText::decode_utf8(text)), text);
  EXPECT_EQ(BidiText::decode_utf8("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(BidiText::decode_utf8("\xc3"), std::u32string{0xFFFD});       // cut short
  EXPECT_EQ(BidiText::decode_utf8("\xc0\xaf"), std::u32string{0xFFFD});   // overlong
  EXPECT_EQ(BidiText::decode_utf8("\xed\xa0\x80"), std::u32string{0xFFFD});  // surrogate
  // Malformed Arabic-looking input still shapes without trouble.
  EXPECT_FALSE(BidiText::to_visual("\u0645\xd8").empty());
}

TEST(BidiText, ArabicDetectionCoversLettersAndPresentationForms) {
  EXPECT_TRUE(BidiText::has_arabic(std::string_view("abc \u0645")));
  EXPECT_TRUE(BidiText::has_arabic(std::u32string_view(U"\uFEE3")));
  EXPECT_FALSE(BidiText::has_arabic(std::string_view("Hello \u05e9")));  // Hebrew is not Arabic
}

}  // namespace
}  // namespace ih::test
