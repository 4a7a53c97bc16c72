#pragma once
// The armory's panels for the main menu (1920x1080 reference canvas): the weapon selection
// panel with one display per catalogue weapon, its browsing controls, purchase confirmations
// and upgrade view, the showcase camera that draws the turning models, and the main menu's
// upgrade panel. The scene sets the references the builder cannot know (menu panels,
// loading panel, store) on the returned components.
namespace ih {

class Engine;
class Object;
class Transform;
class WeaponCatalog;
class weapon_selection;
class weapons_upgrade;
template <class T>
class Ref;

/// What build_armory_panels made; every pointer is set.
struct ArmoryPanels {
  Object* weapon_panel = nullptr;      ///< carries weapon_selection; hidden
  weapon_selection* selection = nullptr;
  Object* upgrade_panel = nullptr;     ///< the main menu's upgrade panel, carries weapons_upgrade; hidden
  weapons_upgrade* upgrade = nullptr;
};

/// Builds both panels as full-screen children of `panels`. `notice` is the not-enough-coins
/// notice every purchase opens; `menu` receives the upgrade panel's "store_open".
ArmoryPanels build_armory_panels(Engine& engine, Transform& panels, const WeaponCatalog& catalog,
                                 const Ref<Object>& notice, Object& menu);

}  // namespace ih
