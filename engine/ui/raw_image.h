#pragma once
// RawImage: a graphic that draws a named texture (a downloaded picture, a render target)
// through a uv rectangle, with no sprite behind it.
#include <string>

#include "engine/ui/graphic.h"

namespace ih {

class RawImage : public Graphic {
  IH_COMPONENT(RawImage)

 public:
  /// Name the renderer knows the texture by; empty draws the plain colour.
  std::string texture;
  /// Part of the texture shown, in uv units (0..1 covers it once; larger values tile).
  Rect uv_rect{0, 0, 1, 1};
};

}  // namespace ih
