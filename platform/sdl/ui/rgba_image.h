#pragma once
// RgbaImage: the renderer's name for pixels made on the CPU (rasterised texts, generated
// textures) before they become GL textures; the same pixels as a picture.
#include "engine/ui/picture.h"

namespace ih {

using RgbaImage = Picture;

}  // namespace ih
