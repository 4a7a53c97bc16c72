#pragma once
// TextRasteriser: lays out and rasterises a text with SDL2_ttf into white pixels on a
// transparent ground (the renderer tints them). It wraps lines in logical order, puts each
// line into visual order with BidiText, and draws characters the main font lacks (Latin
// inside an Arabic text, a script of another language) with the default font or the first
// script font that has them, on the same baseline.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "platform/sdl/ui/font_lookup.h"
#include "platform/sdl/ui/rgba_image.h"

namespace ih {

struct TextLayoutStyle {
  std::string font = k_default_font;
  /// Glyph size in pixels (the text's font size times its canvas scale).
  int pixel_size = 14;
  FontStyle style = FontStyle::Normal;
  /// Lines break before passing this many pixels; 0 or less breaks only at line feeds.
  float wrap_width = 0;
  float line_spacing = 1.0f;
  HorizontalAlign align = HorizontalAlign::Left;
};

/// A rasterised text and how it was laid out.
struct TextRaster {
  RgbaImage image;
  int line_count = 0;
  /// Characters no font had a glyph for, and which they were.
  int missing_glyphs = 0;
  std::u32string missing_code_points;
  /// A word too wide for the wrap width was broken between two of its letters (scripts that
  /// break anywhere, like Chinese or Thai, do not count).
  bool split_word = false;
  /// Path of the main font used.
  std::string font_path;
};

class TextRasteriser {
 public:
  /// Largest glyph size drawn; larger requests are clamped.
  static constexpr int k_max_pixel_size = 512;
  /// Longest side of a text picture; what lies beyond is cut off.
  static constexpr int k_max_extent = 4096;
  /// Characters laid out at most; a longer text is cut (and the log says so).
  static constexpr size_t k_max_characters = 16384;

  TextRasteriser();
  ~TextRasteriser();
  TextRasteriser(const TextRasteriser&) = delete;
  TextRasteriser& operator=(const TextRasteriser&) = delete;

  /// False when SDL2_ttf could not start; render then returns empty pictures.
  bool ready() const;
  /// The text rasterised; an empty picture for an empty text or when no font is found.
  TextRaster render(const std::string& utf8, const TextLayoutStyle& style);
  FontLookup& fonts();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ih
