#pragma once
// LodoutHandler: the team-deathmatch loadout panel. It opens for a few seconds at the start
// and after every respawn, keeps the player unhurt meanwhile, remembers the choice in
// "SelectedLoadOut" and, when it closes, arms weapon choice + 1.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace ih {

class InGameGUI;
class WeaponHolder;

class LodoutHandler : public Component {
  IH_COMPONENT(LodoutHandler)

 public:
  bool PlayerCanGetDamage = true;
  float TimerForLoadOut = 3.0f;
  std::vector<Ref<Object>> PanelsOfLoadOut;
  std::vector<Ref<Object>> LoadOutButtons;   ///< each carries an Image
  SpriteRef SelectedImage, DeSelectedImage;
  Ref<InGameGUI> InGameGuiScript;
  Ref<WeaponHolder> PlayerWeaponScript;

  void OnLoadOutsPanels(int PrNum);
  void OFFLoadOut();

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
