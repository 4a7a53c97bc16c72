#pragma once
// MenuBackdropCamera: circles the camera slowly above the battlefield behind the main menu,
// always looking at the same point, so the menu has a living backdrop.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ih {

class MenuBackdropCamera : public Component {
  IH_COMPONENT(MenuBackdropCamera)

 public:
  Vec3 centre{0, 0, 0};           ///< the point looked at
  float radius = 30.0f;           ///< horizontal distance from the centre
  float height = 12.0f;           ///< above the centre
  float degrees_per_second = 3.0f;
  float angle_degrees = 210.0f;   ///< where on the circle the camera is now

  /// Puts the camera at its place on the circle for the current angle.
  void place();

 protected:
  void start() override;
  void update() override;
};

}  // namespace ih
