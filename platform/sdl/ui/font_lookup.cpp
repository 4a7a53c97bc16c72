#include "platform/sdl/ui/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "engine/log/log.h"

namespace ih {

namespace {
FontFace match(const std::string& family, bool bold, bool italic) {
  FontFace face;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return face;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only scalable outlines: the rasteriser needs any pixel size.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must precede FcFontMatch: the first applies configured rules such as
  // aliases, the second fills in properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return face;

  // Strings read from a pattern belong to it, so they are copied into the face before the pattern
  // is destroyed.
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
    face.path = reinterpret_cast<const char*>(file);
  }
  int index = 0;
  if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* name = nullptr;
  // A font can list several family names: the first is reported, but a case-insensitive match on
  // any of them makes the face exact.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (i == 0) face.family = reinterpret_cast<const char*>(name);
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) face.exact = true;
  }
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(found, FC_SLANT, 0, &slant);
  // Demibold and heavier count as bold; oblique counts as italic.
  face.bold = weight >= FC_WEIGHT_DEMIBOLD;
  face.italic = slant != FC_SLANT_ROMAN;
  FcPatternDestroy(found);
  return face;
}
}  // namespace

std::vector<std::string> script_fallback_fonts(std::u32string_view text) {
  bool kana = false, hangul = false;
  for (char32_t c : text) {
    kana = kana || (c >= 0x3040 && c <= 0x30FF);
    hangul = hangul || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF);
  }
  // Kana wins over hangul when both occur; Han characters alone set neither flag and get the SC
  // face.
  const char* cjk = kana ? "Noto Sans CJK JP" : hangul ? "Noto Sans CJK KR" : "Noto Sans CJK SC";
  return {k_arabic_font,          "Noto Sans Hebrew", "Noto Sans Devanagari", "Noto Sans Bengali",
          "Noto Sans Thai",       cjk};
}

const FontFace& FontLookup::find(const std::string& family, bool bold, bool italic) {
  const std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  FontFace face = match(family, bold, italic);
  // Each family is looked up once per style, so each warning is said once.
  if (face.path.empty()) {
    Log::error("font '" + family + "' not found and fontconfig offers no font at all; its texts are not drawn");
  } else if (!face.exact) {
    Log::warning("font '" + family + "' is not installed; using '" + face.family + "' (" + face.path + ")");
  }
  // Map entries do not move as the cache grows, so references handed out earlier stay valid.
  return cache_.emplace(key, std::move(face)).first->second;
}

}  // namespace ih
