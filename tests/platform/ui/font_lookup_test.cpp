/*
 * Looks up installed fonts by family and by the script of the text, and checks the face that comes
 * back as well as what the lookup logs. The tests run against the machine's real fonts, so DejaVu
 * Sans and the Arabic family have to be installed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/sdl/ui/font_lookup.h"

namespace ih::test {
namespace {

class FontLookupTest : public ::testing::Test {
 protected:
  static EngineOptions quiet() {
    return EngineOptions::quiet();
  }
  // Counts matching lines, so a line holding the needle twice still adds one.
  int log_lines_with(std::string_view needle) {
    int n = 0;
    for (const LogLine& l : engine.log().lines()) n += l.text.find(needle) != std::string::npos;
    return n;
  }
  Engine engine{quiet()};
  FontLookup fonts;
};

TEST_F(FontLookupTest, FindsTheDefaultFamilyAndItsBoldFace) {
  const FontFace regular = fonts.find("DejaVu Sans");
  EXPECT_TRUE(regular.exact);
  EXPECT_EQ(regular.family, "DejaVu Sans");
  EXPECT_TRUE(std::filesystem::exists(regular.path)) << regular.path;
  EXPECT_FALSE(regular.bold);

  const FontFace bold = fonts.find("DejaVu Sans", true);
  EXPECT_TRUE(bold.bold);
  EXPECT_NE(bold.path, regular.path);
  EXPECT_EQ(log_lines_with("font"), 0);
}

TEST_F(FontLookupTest, ArabicTextTakesTheArabicFamily) {
  // The flag comes from real detection on an Arabic word, so a failure in has_arabic shows up here
  // too.
  const bool arabic = BidiText::has_arabic(std::string_view("\u0645\u0631\u062d\u0628\u0627"));
  const FontFace face = fonts.for_text("DejaVu Sans", false, false, arabic);
  EXPECT_TRUE(face.exact);
  EXPECT_EQ(face.family, k_arabic_font);
  EXPECT_TRUE(std::filesystem::exists(face.path)) << face.path;
  EXPECT_EQ(fonts.for_text("DejaVu Sans", false, false, false).family, "DejaVu Sans");
}

TEST_F(FontLookupTest, MissingFamilyFallsBackToAnInstalledFontAndSaysSoOnce) {
  const FontFace first = fonts.find("Ironhollow No Such Family");
  EXPECT_FALSE(first.exact);
  EXPECT_TRUE(std::filesystem::exists(first.path)) << first.path;
  const FontFace again = fonts.find("Ironhollow No Such Family");
  EXPECT_EQ(again.path, first.path);
  // Two lookups of the same missing family leave one line in the log.
  EXPECT_EQ(log_lines_with("Ironhollow No Such Family"), 1);
}

}  // namespace
}  // namespace ih::test
