#pragma once
// weapons_upgrade: the main menu's upgrade panel. It shows one weapon's upgrade display, the
// one GameManager.weapon_upgrade_no names, and goes on to the weapon selection panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class weapons_upgrade : public Component {
  IH_COMPONENT(weapons_upgrade)

 public:
  // Sent to the tutorial and the house banner on leaving; nothing answers them.
  static constexpr const char* k_switch_next = "SwitchNext";
  static constexpr const char* k_screen_change = "screen_change";

  int current_weapon = 0;
  std::vector<Ref<Object>> guns;       ///< upgrade displays, indexed from 0
  Ref<Object> weapons_selection_panel;

  void back_pressed();
  /// Refreshes every coin display.
  void show_total_coins();

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
