#pragma once
// Decoding a downloaded picture (PNG or JPEG, through SDL2_image) into a Picture, with its
// size checked in the file's header before any pixel is decoded, so a hostile answer cannot
// make the game allocate a huge picture. Safe to call from a worker thread.
#include <string>
#include <string_view>

#include "engine/ui/picture.h"

namespace ih {

struct DecodedPicture {
  PictureRef picture;   ///< null when the bytes are not a usable picture
  std::string problem;  ///< why not, for the log
};

/// Width and height from a PNG or JPEG header; false when the bytes are neither.
bool picture_header_size(std::string_view bytes, int& width, int& height);

/// Decodes `bytes` when both sides are at most `max_side` pixels.
DecodedPicture decode_picture(std::string_view bytes, int max_side);

/// Makes SDL2_image ready on the calling (main) thread, before any worker decodes.
void prepare_picture_decoding();

}  // namespace ih
