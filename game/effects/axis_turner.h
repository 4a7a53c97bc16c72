#pragma once
// AxisTurner: what `rotate` and `rotate1` share: keeping their object turning about one of
// its own axes, named by a short text. They differ only in what an unknown text does.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class AxisTurner : public Component {
 public:
  /// "y" (degrees a frame), "x", "z", "-x" or "-z" (degrees a second).
  std::string rotate_along = "y";
  float speed = 10.0f;

  /// Euler degrees to turn by in a frame of `dt` seconds about the object's own axes: "y"
  /// turns `speed` degrees a frame, whatever the frame's length; "x" and "z" turn `speed` ×
  /// `dt` degrees, "-x" and "-z" the same the other way. Any other text (case counts) turns
  /// nothing.
  static std::optional<Vec3> turn_for(std::string_view rotate_along, float speed, float dt);

 protected:
  void update() override;
  /// Called each frame the axis text is none of the known ones.
  virtual void on_unknown_axis() {}
};

}  // namespace ih
