#pragma once
// Shapes are now drawn by the UI shader; the pixel buffer type that used to live here is in
// rgba_image.h. This header stays for the renderer files that still include it by this name.
#include "platform/sdl/ui/rgba_image.h"
