#pragma once
// The textures a raw image may name instead of a picture file; each but the vignette (a frame
// for the whole screen) tiles seamlessly, so a scrolling uv rect can run over them for ever.
#include <string_view>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

/// "white", "checker", "stripes", "hazard" (white bands on clear), "noise" or "vignette" (a
/// frame for the whole screen, clear in the middle); empty for any other name.
RgbaImage procedural_texture(std::string_view name);

}  // namespace ih
