#pragma once
// The item store's widgets for a phone in landscape (1920x1080 reference canvas): the store
// panel with its pack rows, tabs, counters, back and play buttons, and the not-enough-coins
// notice it opens. The scene sets the references the builder cannot know (menu panels,
// loading panel) on the returned components.
#include <vector>

namespace ih {

class Button;
class Engine;
class Object;
class StoreCatalog;
class Transform;
class reward_coins;
class store_selection;

/// What build_store_panel made; every pointer is set.
struct StorePanel {
  Object* panel = nullptr;              ///< tagged "store", carries store_selection; hidden
  store_selection* selection = nullptr;
  Object* not_enough_panel = nullptr;   ///< the notice, carries reward_coins; hidden
  reward_coins* notice = nullptr;
  std::vector<Button*> medic_buttons;   ///< one per medical kit pack, smallest first
  std::vector<Button*> air_strike_buttons;
  Button* armour_button = nullptr;
  Button* back_button = nullptr;
  Button* play_button = nullptr;
  Button* add_coins_button = nullptr;   ///< beside the coins; opens the notice unless rebound
  std::vector<Button*> tab_buttons;     ///< medical kits, air strikes
};

/// Builds the store and its notice as full-screen children of `canvas_root` (the notice
/// after the store, so it draws over it). Both start hidden.
StorePanel build_store_panel(Engine& engine, Transform& canvas_root, const StoreCatalog& catalog);

}  // namespace ih
