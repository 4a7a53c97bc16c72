#pragma once
// MakeCrossHairRed: looks through the centre of the screen every frame; the crosshair turns
// red over an enemy and, while auto-shoot is allowed, the player's weapon fires at it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class Image;

class MakeCrossHairRed : public Component {
  IH_COMPONENT(MakeCrossHairRed)

 public:
  float range = 50000.0f;
  Ref<Image> _CrossHairImage;
  float screen_width_mid = 0;
  float screen_height_mid = 0;
  bool IsAutoShootAllowed = false;

 protected:
  void start() override;
  void update() override;
};

}  // namespace ih
