#pragma once
// The textures of the world's surfaces, made in code: the ground, walls, wood, metal and
// water of the maps and the parts of their props. Most are light and nearly grey, so the
// material's colour tints them; brick and the door and window carry colours of their own.
// Each tiles seamlessly.
#include <string_view>
#include <vector>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

/// The surface textures' names, for materials to ask for.
const std::vector<const char*>& surface_texture_names();

/// The pixels of a surface texture; empty for a name that is not one.
RgbaImage generate_surface_texture(std::string_view name);

}  // namespace ih
