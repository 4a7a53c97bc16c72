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

  /// Selects loadout `PrNum`; a number without a panel, a button and a HUD weapon set
  /// selects loadout 0 instead (logged).
  void OnLoadOutsPanels(int PrNum);
  /// Closes the panel: the player may be hurt again and weapon "SelectedLoadOut" + 1 is armed.
  void OFFLoadOut();

  /// Loadouts every array has an entry for (arrays left empty do not limit it).
  int loadout_count() const;
  /// `n` when it is a loadout of this panel, else 0.
  int valid_loadout(int n) const;

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  /// The stored choice, reset to 0 in the store when it is out of range.
  int stored_loadout();
};

}  // namespace ih
