#pragma once
// scrollImage: slides the texture of its object's raw image sideways for ever (a stripe that
// runs along a banner); the texture repeats, so the picture has no end.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class RawImage;

class scrollImage : public Component {
  IH_COMPONENT(scrollImage)

 public:
  Ref<RawImage> image;       ///< taken from the object itself when it starts
  float scrollSpeed = 0.5f;  ///< texture widths a second

 protected:
  void start() override;
  void update() override;
};

}  // namespace ih
