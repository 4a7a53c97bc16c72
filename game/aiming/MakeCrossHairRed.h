#pragma once
// MakeCrossHairRed: looks through the centre of the screen every frame; the crosshair turns
// red over an enemy (or the player's own colours, CrosshairLook) and, while auto-shoot is
// allowed, the player's weapon fires at it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class Image;
class WeaponHolder;

class MakeCrossHairRed : public Component {
  IH_COMPONENT(MakeCrossHairRed)

 public:
  float range = 50000.0f;
  Ref<Image> _CrossHairImage;
  float screen_width_mid = 0;
  float screen_height_mid = 0;
  bool IsAutoShootAllowed = false;

  // ---- Ours -------------------------------------------------------------------------------
  /// Every layer but "Ignore Raycast" (layer 2).
  int layer_mask = -5;
  /// The player's weapons; found under the object tagged "Player" when left empty.
  Ref<WeaponHolder> player_weapons;

  /// What the last look through the centre found.
  enum class Aim { Nothing, Enemy, Companion };
  Aim last_aim() const { return last_aim_; }

 protected:
  void start() override;
  void update() override;

 private:
  /// Takes the screen centre from the main camera's screen (integer halves).
  void take_screen_centre();
  WeaponHolder* weapons();
  void tint(const Color& color);

  Aim last_aim_ = Aim::Nothing;
  Vec2 screen_seen_{0, 0};
};

}  // namespace ih
