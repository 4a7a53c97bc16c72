#pragma once
// CrosshairShape: draws the crosshair on its object in the player's chosen style: a dot, a
// ring, or a cross of four bars around the centre. The crosshair's image keeps the colour
// the aiming gives it; the bars of a cross take that colour every frame.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/player_settings.h"

namespace ih {

class Image;

class CrosshairShape : public Component {
  IH_COMPONENT(CrosshairShape)

 public:
  /// The crosshair's own image (on this object when left empty).
  Ref<Image> image;

  CrosshairStyle style() const { return style_; }

 protected:
  void start() override;
  void late_update() override;

 private:
  void show(CrosshairStyle style);

  CrosshairStyle style_ = CrosshairStyle::Dot;
  std::array<Ref<Image>, 4> bars_;
  int revision_ = -1;
};

}  // namespace ih
