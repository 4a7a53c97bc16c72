#pragma once
// BidiText: turns text from the order it is typed in (logical) into the order a left-to-
// right renderer must draw it (visual), with Arabic letters replaced by their joined
// presentation forms, so a plain glyph-by-glyph rasteriser shows Arabic correctly.
#include <string>
#include <string_view>

namespace ih {

enum class TextDirection { LeftToRight, RightToLeft };

class BidiText {
 public:
  /// UTF-8 to code points; malformed bytes become U+FFFD.
  static std::u32string decode_utf8(std::string_view utf8);
  static std::string encode_utf8(std::u32string_view text);

  /// Whether any code point is Arabic (letters or presentation forms).
  static bool has_arabic(std::u32string_view text);
  static bool has_arabic(std::string_view utf8) { return has_arabic(decode_utf8(utf8)); }

  /// Direction of a paragraph: that of its first strong letter (left to right if none).
  static TextDirection paragraph_direction(std::u32string_view text);

  /// One line (no line breaks) in visual order, shaped, with bidi controls and joining
  /// fillers removed. `direction` is the paragraph's, so every wrapped line of it agrees.
  static std::u32string visual_line(std::u32string_view logical, TextDirection direction);

  /// Arabic letters of a UTF-8 text replaced by their joined presentation forms, the text kept
  /// in reading order: what the game's language texts ask of the platform. The renderer's own
  /// shaping then finds nothing to join, so Arabic is shaped once.
  static std::string join_arabic(std::string_view utf8);

  /// Every line of a UTF-8 text in visual order, each in its own paragraph's direction.
  static std::string to_visual(std::string_view utf8);
};

}  // namespace ih
