#include "platform/sdl/ui/text_rasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/log/log.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/sdl/ui/lru_cache.h"

namespace ih {

namespace {
/// Open fonts kept at once (each size of each face is one).
constexpr size_t k_open_fonts = 48;

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }

/// Characters that take no glyph: a missing one is not worth a fallback font.
bool glyphless(char32_t c) {
  return c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF);  // variation selectors only pick a glyph's form
}

std::u32string trim_trailing_spaces(std::u32string s) {
  while (!s.empty() && is_space(s.back())) s.pop_back();
  return s;
}

/// The script the shaper must know to reorder and join a run's letters (an Indic vowel sign
/// drawn before its consonant, Thai marks stacked), or "Zzzz" (unknown) when none needs it.
const char* shaping_script(std::u32string_view run) {
  for (char32_t c : run) {
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    if (c >= 0x0980 && c <= 0x09FF) return "Beng";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
  }
  return "Zzzz";
}

/// Text pieces of one line, each in the font that has its glyphs, in visual order.
struct Run {
  TTF_Font* font;
  std::string utf8;
  int width;
  const char* script;  ///< told to the font before each measure and draw of the run
};

struct ShapedLine {
  std::vector<Run> runs;
  int width = 0;
  std::u32string missing;
};

/// Marks that join the letter before them, and the signs after which a conjunct goes on:
/// a line never breaks there.
bool joins_previous(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05C7) || (c >= 0x064B && c <= 0x065F) ||
         c == 0x0670 || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
         (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963 || (c >= 0x0981 && c <= 0x0983) ||
         (c >= 0x09BC && c <= 0x09D7) || c == 0x09E2 || c == 0x09E3 || c == 0x0E31 ||
         (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || c == 0x200D;
}
bool continues_conjunct(char32_t c) { return c == 0x094D || c == 0x09CD || c == 0x200D; }

/// Scripts written without spaces between words, whose lines may break between any letters.
bool breaks_anywhere(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

/// The fonts tried after the main one for each character, opened only once one is needed.
struct FallbackChain {
  std::vector<const FontFace*> faces;
  std::vector<TTF_Font*> fonts;
  std::vector<bool> tried;
};
}  // namespace

struct TextRasteriser::Impl {
  bool ready = false;
  FontLookup fonts;
  LruCache<std::string, TTF_Font*> open_fonts{k_open_fonts, SIZE_MAX, [](TTF_Font*& f) { TTF_CloseFont(f); }};
  std::set<std::string> failed_paths;

  /// The face at a pixel size, with bold or italic made up when the file lacks them.
  TTF_Font* open(const FontFace& face, int pixel_size, FontStyle style) {
    if (face.path.empty()) return nullptr;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    const int synth = (bold && !face.bold ? TTF_STYLE_BOLD : 0) | (italic && !face.italic ? TTF_STYLE_ITALIC : 0);
    const std::string key = face.path + "#" + std::to_string(face.index) + "@" + std::to_string(pixel_size) +
                            "/" + std::to_string(synth);
    if (TTF_Font** f = open_fonts.find(key)) return *f;
    if (failed_paths.count(face.path)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixel_size, face.index);
    if (!font) {
      failed_paths.insert(face.path);
      Log::error("cannot open font file " + face.path + ": " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontStyle(font, synth);
    // Lines arrive in visual order already; the shaper must not turn them round again.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    return open_fonts.insert(key, font, 1);
  }

  TTF_Font* fallback_font(FallbackChain& chain, size_t i, int px, FontStyle style) {
    if (!chain.tried[i]) {
      chain.tried[i] = true;
      chain.fonts[i] = open(*chain.faces[i], px, style);
    }
    return chain.fonts[i];
  }

  ShapedLine shape(std::u32string_view logical, TextDirection direction, TTF_Font* main, FallbackChain& chain,
                   int px, FontStyle style) {
    ShapedLine line;
    const std::u32string visual = BidiText::visual_line(logical, direction);
    std::u32string piece;
    TTF_Font* piece_font = main;
    auto flush = [&] {
      if (piece.empty()) return;
      Run run{piece_font, BidiText::encode_utf8(piece), 0, shaping_script(piece)};
      // Fonts are shared by every text, so each measure and draw names its run's script first.
      TTF_SetFontScriptName(run.font, run.script);
      int h = 0;
      if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, &h) != 0) run.width = 0;
      line.width += run.width;
      line.runs.push_back(std::move(run));
      piece.clear();
    };
    for (char32_t c : visual) {
      if (glyphless(c)) continue;
      TTF_Font* font = piece_font;
      if (!is_space(c)) {
        font = nullptr;
        if (TTF_GlyphIsProvided32(main, c)) font = main;
        for (size_t i = 0; !font && i < chain.faces.size(); ++i) {
          TTF_Font* candidate = fallback_font(chain, i, px, style);
          if (candidate && TTF_GlyphIsProvided32(candidate, c)) font = candidate;
        }
        if (!font) {
          font = main;
          line.missing.push_back(c);
        }
      }
      if (font != piece_font) {
        flush();
        piece_font = font;
      }
      piece.push_back(c);
    }
    flush();
    return line;
  }

  /// Breaks one paragraph into lines no wider than `wrap` (a lone word too wide is split
  /// between characters).
  std::vector<std::u32string> wrap_paragraph(const std::u32string& paragraph, float wrap, TextDirection dir,
                                             TTF_Font* main, FallbackChain& chain, int px, FontStyle style,
                                             bool& split_word) {
    if (wrap <= 0) return {paragraph};
    auto width = [&](const std::u32string& s) {
      return shape(trim_trailing_spaces(s), dir, main, chain, px, style).width;
    };
    std::vector<std::u32string> tokens;
    for (size_t i = 0; i < paragraph.size();) {
      size_t j = i;
      while (j < paragraph.size() && is_space(paragraph[j])) ++j;  // leading spaces stay
      while (j < paragraph.size() && !is_space(paragraph[j])) ++j;
      while (j < paragraph.size() && is_space(paragraph[j])) ++j;
      tokens.push_back(paragraph.substr(i, j - i));
      i = j;
    }
    std::vector<std::u32string> lines;
    std::u32string current;
    for (const std::u32string& token : tokens) {
      if (current.empty() || width(current + token) <= wrap) {
        current += token;
      } else {
        lines.push_back(trim_trailing_spaces(current));
        current = token;
      }
      // Every glyph is at least a pixel wide, so no more than `wrap` characters fit: the
      // search never shapes more than one line's worth of a very long word.
      const size_t max_chars = static_cast<size_t>(wrap) + 1;
      while (current.size() > 1) {
        if (current.size() <= max_chars && width(current) <= wrap) break;
        // Longest prefix that fits, at least one character.
        size_t lo = 1, hi = std::min(current.size(), max_chars);
        while (lo < hi) {
          const size_t mid = (lo + hi + 1) / 2;
          if (width(current.substr(0, mid)) <= wrap) lo = mid; else hi = mid - 1;
        }
        // Never between a letter and its marks, nor inside a conjunct.
        while (lo > 1 && (joins_previous(current[lo]) || continues_conjunct(current[lo - 1]))) --lo;
        if (lo >= current.size()) break;
        if (!breaks_anywhere(current[lo - 1]) && !breaks_anywhere(current[lo]) && !is_space(current[lo - 1])) {
          split_word = true;
        }
        lines.push_back(current.substr(0, lo));
        current.erase(0, lo);
      }
    }
    lines.push_back(trim_trailing_spaces(current));
    return lines;
  }
};

TextRasteriser::TextRasteriser() : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) {
    Log::error(std::string("SDL2_ttf did not start, texts are not drawn: ") + TTF_GetError());
    return;
  }
  impl_->ready = true;
}

TextRasteriser::~TextRasteriser() {
  impl_->open_fonts.clear();
  if (impl_->ready) TTF_Quit();
}

bool TextRasteriser::ready() const { return impl_->ready; }

FontLookup& TextRasteriser::fonts() { return impl_->fonts; }

TextRaster TextRasteriser::render(const std::string& utf8, const TextLayoutStyle& style) {
  TextRaster out;
  if (!impl_->ready || utf8.empty()) return out;
  std::u32string text = BidiText::decode_utf8(utf8);
  if (text.size() > k_max_characters) {
    Log::warning("text of " + std::to_string(text.size()) + " characters cut to " +
                 std::to_string(k_max_characters) + " for drawing");
    text.resize(k_max_characters);
  }
  const bool bold = style.style == FontStyle::Bold || style.style == FontStyle::BoldAndItalic;
  const bool italic = style.style == FontStyle::Italic || style.style == FontStyle::BoldAndItalic;
  const int px = std::clamp(style.pixel_size, 1, k_max_pixel_size);

  const FontFace& main_face = impl_->fonts.for_text(style.font, bold, italic, BidiText::has_arabic(text));
  FallbackChain chain;
  chain.faces.push_back(&impl_->fonts.find(k_default_font, bold, italic));
  for (const std::string& family : script_fallback_fonts(text)) {
    const FontFace& face = impl_->fonts.find(family, bold, italic);
    // A stand-in for a family that is not installed adds nothing the chain lacks.
    if (face.exact && face.path != main_face.path) chain.faces.push_back(&face);
  }
  chain.fonts.assign(chain.faces.size(), nullptr);
  chain.tried.assign(chain.faces.size(), false);
  TTF_Font* main = impl_->open(main_face, px, style.style);
  out.font_path = main_face.path;
  if (!main) {
    main = impl_->fallback_font(chain, 0, px, style.style);
    out.font_path = chain.faces[0]->path;
  }
  if (!main) return out;

  // Lay out: paragraphs at line feeds, each wrapped in logical order, then shaped.
  std::vector<ShapedLine> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
    const TextDirection dir = BidiText::paragraph_direction(paragraph);
    for (const std::u32string& l :
         impl_->wrap_paragraph(paragraph, style.wrap_width, dir, main, chain, px, style.style, out.split_word)) {
      lines.push_back(impl_->shape(l, dir, main, chain, px, style.style));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }

  int ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
  int width = 0;
  for (const ShapedLine& l : lines) {
    width = std::max(width, l.width);
    out.missing_glyphs += static_cast<int>(l.missing.size());
    out.missing_code_points += l.missing;
    for (const Run& r : l.runs) {
      ascent = std::max(ascent, TTF_FontAscent(r.font));
      descent = std::max(descent, -TTF_FontDescent(r.font));
    }
  }
  const int top_pad = ascent - TTF_FontAscent(main);
  const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(main) * std::max(style.line_spacing, 0.0f)));
  const int height = top_pad + TTF_FontAscent(main) + skip * (static_cast<int>(lines.size()) - 1) + descent;
  out.line_count = static_cast<int>(lines.size());
  if (width <= 0 || height <= 0) return out;

  RgbaImage& img = out.image;
  img.width = std::min(width, k_max_extent);
  img.height = std::min(height, k_max_extent);
  // White everywhere, so filtering at glyph edges never pulls in a dark fringe.
  img.pixels.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 0;

  const SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < lines.size(); ++li) {
    const ShapedLine& line = lines[li];
    int x = 0;
    if (style.align == HorizontalAlign::Center) x = (width - line.width) / 2;
    if (style.align == HorizontalAlign::Right) x = width - line.width;
    const int baseline = top_pad + TTF_FontAscent(main) + skip * static_cast<int>(li);
    if (baseline - ascent >= img.height) break;  // the rest lies below the cut
    for (const Run& run : line.runs) {
      if (x >= img.width) break;
      // A run past the cut is shortened first, so no huge glyph surface is ever made.
      std::string visible = run.utf8;
      TTF_SetFontScriptName(run.font, run.script);
      if (x + run.width > img.width) {
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(run.font, run.utf8.c_str(), img.width - x + px, &extent, &count) == 0) {
          visible = BidiText::encode_utf8(BidiText::decode_utf8(run.utf8).substr(0, static_cast<size_t>(count)));
        }
      }
      SDL_Surface* glyphs = visible.empty() ? nullptr : TTF_RenderUTF8_Blended(run.font, visible.c_str(), white);
      SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba && SDL_LockSurface(rgba) == 0) {
        const int y0 = baseline - TTF_FontAscent(run.font);
        for (int sy = 0; sy < rgba->h; ++sy) {
          const int dy = y0 + sy;
          if (dy < 0 || dy >= img.height) continue;
          const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(sy) * rgba->pitch;
          for (int sx = 0; sx < rgba->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= img.width) continue;
            uint8_t& a = img.pixels[(static_cast<size_t>(dy) * img.width + dx) * 4 + 3];
            a = std::max(a, row[sx * 4 + 3]);
          }
        }
        SDL_UnlockSurface(rgba);
      }
      if (rgba) SDL_FreeSurface(rgba);
      if (glyphs) SDL_FreeSurface(glyphs);
      x += run.width;
    }
  }
  return out;
}

}  // namespace ih
