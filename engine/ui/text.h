#pragma once
// Text: a graphic that draws a string in a font, aligned within its rectangle.
#include <string>

#include "engine/ui/graphic.h"

namespace ih {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline HorizontalAlign horizontal_align(TextAnchor a) {
  return static_cast<HorizontalAlign>(static_cast<int>(a) % 3);
}
inline VerticalAlign vertical_align(TextAnchor a) {
  return static_cast<VerticalAlign>(static_cast<int>(a) / 3);
}

inline constexpr const char* k_default_font = "DejaVu Sans";

class Text : public Graphic {
  IH_COMPONENT(Text)

 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  std::string font = k_default_font;
  int font_size = 14;
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap lines at the rectangle's width; off lets them run past it.
  bool wrap = true;
  float line_spacing = 1.0f;
};

}  // namespace ih
