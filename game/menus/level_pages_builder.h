#pragma once
// The level choice widget for the menu's level selection panel: a strip of three mission
// entries, a page of level buttons with previous, next and reset buttons, all driven by
// level_next_controller and mission_sel_locking. Unlocked buttons send "level_btn_pressed"
// (with their level) and locked ones "LockButtonPressed" to the menu object.
#include "engine/core/ref.h"

namespace ih {

class Engine;
class Object;
class Transform;
class level_next_controller;
class mission_sel_locking;

/// What build_level_pages made, for the caller to place or test.
struct LevelPages {
  Object* root = nullptr;                   ///< the widget, stretched over its parent
  Object* page = nullptr;                   ///< the page of buttons (PanelToOpen)
  level_next_controller* pages = nullptr;   ///< on `root`: paging, swipes, reset
  mission_sel_locking* missions = nullptr;  ///< the three-entry mission overview
  Object* next_button = nullptr;
  Object* previous_button = nullptr;
  Object* reset_button = nullptr;
};

/// Builds the widget under `parent` with `buttons_per_page` level buttons (8 by default);
/// `menu` is the object carrying main_menu_1 that the level buttons message.
LevelPages build_level_pages(Engine& engine, Transform& parent, Ref<Object> menu,
                             int buttons_per_page = 8);

}  // namespace ih
