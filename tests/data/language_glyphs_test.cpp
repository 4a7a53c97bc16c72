// Every translation draws in the game's fonts with no character left without a glyph (no box),
// in the plain and the bold style the labels use; Arabic also as the language texts shape it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "game/menus/language_file.h"
#include "game/menus/language_list.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/sdl/ui/text_rasteriser.h"

namespace ih::test {
namespace {

std::string code_points(const std::u32string& missing) {
  std::string out;
  for (char32_t c : missing) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

TEST(LanguageGlyphs, EveryTranslationDrawsWithoutMissingGlyphs) {
  Engine engine(EngineOptions::quiet());
  TextRasteriser rasteriser;
  ASSERT_TRUE(rasteriser.ready());
  for (int n = 1; n <= k_language_count; ++n) {
    const LanguageEntry& entry = k_languages[static_cast<size_t>(n)];
    SCOPED_TRACE(entry.file);
    Loaded<LanguageFile> file = read_language_file(std::string(IRONHOLLOW_SOURCE_DIR "/data/lang/") + entry.file);
    ASSERT_TRUE(file.ok()) << file.error;
    std::vector<std::string> texts{entry.name};
    for (const auto& [key, text] : file->texts) texts.push_back(text);
    for (const std::string& text : texts) {
      for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        TextLayoutStyle layout;
        layout.pixel_size = 28;
        layout.style = style;
        for (const std::string& shown : {text, n == k_arabic_language ? BidiText::join_arabic(text) : text}) {
          const TextRaster raster = rasteriser.render(shown, layout);
          EXPECT_TRUE(raster.missing_code_points.empty())
              << "\"" << text << "\" has no glyph for" << code_points(raster.missing_code_points);
          EXPECT_FALSE(raster.image.empty()) << "\"" << text << "\" draws nothing";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ih::test
