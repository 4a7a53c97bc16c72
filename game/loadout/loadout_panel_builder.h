#pragma once
// Builds the team-deathmatch loadout panel: a title, one selector button per loadout and one
// content card per loadout naming what it arms, with the LodoutHandler wired to them. The
// panel is returned switched off; mission set-up shows it in team deathmatch.
#include <string>
#include <vector>

namespace ih {

class Button;
class Engine;
class InGameGUI;
class LodoutHandler;
class Object;
class Transform;
class WeaponHolder;

struct LoadoutPanelWidget {
  Object& panel;
  LodoutHandler& handler;
  std::vector<Button*> buttons;   ///< selector n sends "OnLoadOutsPanels" n to the panel
};

/// One loadout per entry of `contents` (what loadout n arms: weapon n + 1). `gui` and
/// `weapons` may be null and set on the handler later.
LoadoutPanelWidget build_loadout_panel(Engine& engine, Transform& panels_root,
                                       const std::vector<std::string>& contents, InGameGUI* gui,
                                       WeaponHolder* weapons);

}  // namespace ih
