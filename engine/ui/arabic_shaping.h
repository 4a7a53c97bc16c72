#pragma once
// ArabicShaping: where the game asks for Arabic letters in their joined forms. The platform
// plugs its shaper in; the letters stay in reading order, so the text renderer still lays the
// line out right to left (and finds nothing left to join). Without a shaper texts stay as written.
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ih {

class ArabicShaping : public EngineService {
 public:
  explicit ArabicShaping(Engine&) {}
  /// UTF-8 in reading order to UTF-8 in reading order with joined presentation forms.
  std::function<std::string(std::string_view)> shape;

  /// `text` shaped, or as it is when no shaper is plugged in.
  std::string apply(std::string_view text) const { return shape ? shape(text) : std::string(text); }
};

}  // namespace ih
