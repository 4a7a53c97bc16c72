#pragma once
// Procedural textures of the battle's effects and its soldiers: camouflage for uniforms, and
// soft shapes drawn on camera-facing strips and flat marks (smoke and dust puffs, sparks,
// bullet holes, scorch marks). Materials name them like any other texture.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

/// "camo", "puff", "spark", "bullet_hole", "scorch".
const std::vector<std::string>& effect_texture_names();

/// The pixels of a named effect texture; empty for a name it does not know.
RgbaImage generate_effect_texture(std::string_view name);

}  // namespace ih
