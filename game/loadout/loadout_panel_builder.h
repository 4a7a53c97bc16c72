#pragma once
// Builds the team-deathmatch loadout panel: a card with a title, one selector button per
// loadout (naming its main weapon) and one content card per loadout listing the weapons it
// carries, with the LodoutHandler wired to them. The panel is returned switched off; mission
// set-up shows it in team deathmatch.
#include <string>
#include <vector>

#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih {

class Button;
class Engine;
class InGameGUI;
class LodoutHandler;
class Object;
class Transform;
class WeaponHolder;

/// What one loadout shows: its main weapon's name on the selector button, and on its card a
/// heading and the lines below it.
struct LoadoutCard {
  std::string weapon;
  std::string heading;
  std::vector<TranslatedText> lines;
};

struct LoadoutPanelWidget {
  Object& panel;
  LodoutHandler& handler;
  std::vector<Button*> buttons;   ///< selector n sends "OnLoadOutsPanels" n to the panel
};

/// One loadout per entry of `cards` (loadout n arms weapon n + 1). `gui` and `weapons` may be
/// null and set on the handler later.
LoadoutPanelWidget build_loadout_panel(Engine& engine, Transform& panels_root,
                                       const std::vector<LoadoutCard>& cards, InGameGUI* gui,
                                       WeaponHolder* weapons);

}  // namespace ih
