/*
 * Turns UTF-8 text into the joined letter shapes and left-to-right glyph order that drawing needs,
 * with FriBidi doing the bidi work. Both UTF-8 conversions decode to code points, handle each line
 * by itself and encode again. One picks a direction per line, shapes it and reorders it; the other
 * only joins Arabic letters and leaves the logical order. When FriBidi cannot resolve a line, its
 * logical text comes back unshaped. No state is kept between calls.
 */
#include "platform/sdl/ui/bidi_text.h"

#include <fribidi.h>

#include <vector>

namespace ih {

namespace {
constexpr char32_t k_replacement = 0xFFFD;

/// Code points that steer the bidi algorithm or fill in after a ligature: they have no
/// glyph of their own and would draw as boxes.
bool invisible_control(char32_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == FRIBIDI_CHAR_FILL;
}

/// `per_line` applied to every line of a text, the line breaks kept.
template <class PerLine>
std::u32string each_line(const std::u32string& text, PerLine per_line) {
  std::u32string out;
  size_t start = 0;
  // An empty text, or one ending in a line break, still hands `per_line` an empty view, so
  // callbacks must accept zero length.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    out += per_line(std::u32string_view(text.data() + start, end - start));
    if (end == text.size()) break;
    out.push_back(U'\n');
    start = end + 1;
  }
  return out;
}

/// Nothing below Hebrew is right-to-left or shaped, so such text is already visual.
bool needs_bidi(std::u32string_view text) {
  for (char32_t c : text) {
    // U+0590 opens the Hebrew block. Higher left-to-right characters, such as Chinese, pass the
    // test too, which costs only a needless run through FriBidi.
    if (c >= 0x0590) return true;
  }
  return false;
}
}  // namespace

std::u32string BidiText::decode_utf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    // Smallest code point this sequence length may carry, kept to catch overlong forms.
    char32_t min = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
      out.push_back(k_replacement);
      ++i;
      continue;
    }
    // `i + extra` is the index of the last byte needed, so this guards the reads below. Only one
    // byte is skipped: E2 82 at the end of the text gives two U+FFFD.
    if (i + extra >= s.size()) {
      // A sequence cut short by the end of the text.
      out.push_back(k_replacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      c = (c << 6) | (b & 0x3F);
    }
    // Skipping only the lead byte lets the byte that broke the sequence be decoded afresh: C3 41
    // gives U+FFFD, then A.
    if (!ok) {
      out.push_back(k_replacement);
      ++i;
      continue;
    }
    // Well-formed but illegal sequences are consumed whole: C0 80 decodes to 0, below its minimum
    // of 0x80, and becomes one U+FFFD.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = k_replacement;
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string BidiText::encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = k_replacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool BidiText::has_arabic(std::u32string_view text) {
  for (char32_t c : text) {
    // The last range ends at U+FEFC, so a byte order mark, U+FEFF, does not count as Arabic.
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC)) {
      return true;
    }
  }
  return false;
}

// The first strongly directional character decides; a text with none counts as left to right.
TextDirection BidiText::paragraph_direction(std::u32string_view text) {
  if (!needs_bidi(text)) return TextDirection::LeftToRight;
  std::vector<FriBidiChar> str(text.begin(), text.end());
  std::vector<FriBidiCharType> types(str.size());
  fribidi_get_bidi_types(str.data(), static_cast<FriBidiStrIndex>(str.size()), types.data());
  const FriBidiParType dir = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
  return FRIBIDI_IS_RTL(dir) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

// Expects a single line, since the whole input is reordered as one.
std::u32string BidiText::visual_line(std::u32string_view logical, TextDirection direction) {
  if (!needs_bidi(logical)) return std::u32string(logical);
  const auto len = static_cast<FriBidiStrIndex>(logical.size());
  std::vector<FriBidiChar> str(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> joining(str.size());

  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  FriBidiParType base = direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
    return std::u32string(logical);
  }
  // Joining and shaping work on the logical string; reordering comes last.
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  // Shaping keeps the string's length, putting a fill character where a ligature swallowed a
  // letter, so the types and levels still line up for reordering. Fills are dropped only
  // afterwards.
  fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) {
    return std::u32string(logical);
  }
  std::u32string out;
  out.reserve(str.size());
  for (FriBidiChar c : str) {
    if (!invisible_control(c)) out.push_back(c);
  }
  return out;
}

std::string BidiText::join_arabic(std::string_view utf8) {
  const std::u32string text = decode_utf8(utf8);
  // Returns the original bytes, so malformed UTF-8 without Arabic passes unchanged instead of
  // gaining U+FFFD.
  if (!has_arabic(text)) return std::string(utf8);
  return encode_utf8(each_line(text, [](std::u32string_view line) {
    std::vector<FriBidiChar> str(line.begin(), line.end());
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // A neutral base lets FriBidi take the direction from the line itself.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) != 0) {
      fribidi_get_joining_types(str.data(), len, joining.data());
      fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
      // Joining only: mirroring and reordering belong to drawing the line.
      fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), len,
                           joining.data(), str.data());
    }
    std::u32string joined;
    for (FriBidiChar c : str) {
      // Direction marks stay in, because the text is still logical and a later reordering needs
      // them.
      if (c != FRIBIDI_CHAR_FILL) joined.push_back(c);
    }
    return joined;
  }));
}

std::string BidiText::to_visual(std::string_view utf8) {
  return encode_utf8(each_line(decode_utf8(utf8), [](std::u32string_view line) {
    // Direction is chosen per line, so an English line between Arabic ones still runs left to
    // right.
    return visual_line(line, paragraph_direction(line));
  }));
}

}  // namespace ih
