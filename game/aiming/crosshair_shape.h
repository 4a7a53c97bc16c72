#pragma once
// CrosshairShape: draws the crosshair on its object in the player's chosen style: a dot, a
// ring, or a cross of four bars around the centre. The crosshair's image keeps the colour
// the aiming gives it; the bars of a cross take that colour every frame. The bars (and the
// ring) stand off the centre by the current weapon's spread as the view sees it, so they open
// under sustained fire and close when aiming; over an enemy they close in a little more; a
// dark outline keeps them readable on sand and snow, and they step aside for a scope.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/player_settings.h"

namespace ih {

class Image;
class MakeCrossHairRed;
class WeaponHolder;

class CrosshairShape : public Component {
  IH_COMPONENT(CrosshairShape)

 public:
  /// The crosshair's own image (on this object when left empty).
  Ref<Image> image;
  /// What is under the crosshair; the player's aiming component when left empty.
  Ref<MakeCrossHairRed> aim;
  /// The player's weapons; found under the object tagged "Player" when left empty.
  Ref<WeaponHolder> weapons;

  CrosshairStyle style() const { return style_; }
  /// Distance from the centre to the inner ends of the bars (or the ring), canvas units.
  float gap() const { return gap_; }

 protected:
  void start() override;
  void late_update() override;

 private:
  void show(CrosshairStyle style);
  WeaponHolder* holder();
  /// The gap a weapon's spread of `degrees` calls for.
  float gap_for(float degrees) const;

  CrosshairStyle style_ = CrosshairStyle::Dot;
  std::array<Ref<Image>, 4> bars_;
  std::array<Ref<Image>, 4> outlines_;
  float gap_ = 0.0f;
  int revision_ = -1;
};

}  // namespace ih
