#pragma once
// Screenshots: the current framebuffer read back as top-down RGBA rows, and PNG files
// written and read through SDL_image.
#include <string>

#include "platform/sdl/ui/rgba_image.h"

namespace ih {

/// The bound read framebuffer's pixels (a current GL context is needed), rows from the top,
/// alpha forced opaque.
RgbaImage read_framebuffer(int width, int height);
/// Writes a PNG; false with `error` set when the file cannot be written.
bool save_png(const RgbaImage& image, const std::string& path, std::string& error);
/// Reads a picture file as RGBA rows from the top; empty with `error` set on failure.
RgbaImage load_png(const std::string& path, std::string& error);

}  // namespace ih
