// Fuzz target: a downloaded picture decoded as the web client decodes it, with its cap on
// each side. A picture comes out only when its header's size is within the cap, and then
// with exactly that size and a pixel buffer of that many RGBA pixels; anything else comes
// out as no picture with a reason.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/web/curl_web_client.h"
#include "platform/web/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ih::fuzz::fault;
  static const int cap = [] {
    ih::prepare_picture_decoding();
    return ih::WebLimits{}.max_picture_side;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ih::DecodedPicture decoded = ih::decode_picture(bytes, cap);
  int width = 0, height = 0;
  const bool has_header = ih::picture_header_size(bytes, width, height);
  if (!decoded.picture) {
    if (decoded.problem.empty()) fault("a picture was refused without a reason");
    return 0;
  }
  const ih::Picture& picture = *decoded.picture;
  const std::string size_text = std::to_string(picture.width) + "x" + std::to_string(picture.height);
  if (picture.width < 1 || picture.height < 1 || picture.width > cap || picture.height > cap) {
    fault("a decoded picture of " + size_text + " is outside the cap of " + std::to_string(cap));
  }
  if (!has_header || width != picture.width || height != picture.height) fault("a picture of " + size_text + " differs from its header");
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
    fault("the pixels of a " + size_text + " picture are not its size");
  }
  return 0;
}
