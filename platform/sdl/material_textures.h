#pragma once
// Procedural textures that materials name: made on the CPU the first time a material asks
// for them, each tiling seamlessly so texture_scale can repeat it across a surface.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

/// Names generate_material_texture knows: "white", "checker", "grid", "stripes", "noise",
/// "beam", the surfaces of surface_texture_names() ("sand", "brick", "crate"...) and the
/// effect textures.
const std::vector<std::string>& material_texture_names();

/// The pixels of a named texture; empty for a name it does not know.
RgbaImage generate_material_texture(std::string_view name);

}  // namespace ih
