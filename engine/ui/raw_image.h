#pragma once
// RawImage: a graphic that draws a picture held in memory (a downloaded one) or a named
// texture (a picture file, a generated pattern) through a uv rectangle, with no sprite behind it.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

namespace ih {

class RawImage : public Graphic {
  IH_COMPONENT(RawImage)

 public:
  /// Name the renderer knows the texture by; empty draws the plain colour.
  std::string texture;
  /// A picture in memory, drawn instead of `texture` while set.
  PictureRef picture;
  /// Part of the texture shown, in uv units (0..1 covers it once; larger values tile).
  Rect uv_rect{0, 0, 1, 1};
};

}  // namespace ih
