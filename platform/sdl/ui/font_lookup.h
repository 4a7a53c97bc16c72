#pragma once
// FontLookup: finds font files by family name through fontconfig, caches the answers, and
// says once when a family is not installed and which font stands in for it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

/// Family asked for when a text contains Arabic letters.
inline constexpr const char* k_arabic_font = "Noto Sans Arabic";

/// Families that draw what the main and default fonts lack, in the order they are tried: one
/// per script the game's languages write in. Han characters take the Japanese or Korean face
/// when the text has kana or hangul, the Chinese one otherwise.
std::vector<std::string> script_fallback_fonts(std::u32string_view text);

struct FontFace {
  /// Empty when fontconfig knows no font at all.
  std::string path;
  /// Face index inside a collection file.
  int index = 0;
  std::string family;
  bool bold = false;
  bool italic = false;
  /// Whether the family is the one asked for (false for a stand-in).
  bool exact = false;
};

class FontLookup {
 public:
  /// Best face for a family and style; another installed font when the family is missing.
  const FontFace& find(const std::string& family, bool bold = false, bool italic = false);
  /// Face for a text: Arabic text takes k_arabic_font whatever family was asked for.
  const FontFace& for_text(const std::string& family, bool bold, bool italic, bool arabic) {
    return find(arabic ? std::string(k_arabic_font) : family, bold, italic);
  }

 private:
  std::map<std::string, FontFace> cache_;
};

}  // namespace ih
