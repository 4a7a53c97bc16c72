#pragma once
// equip_weapon_buttons: the equip, equipped and play buttons of one weapon display. Only the
// display of the equipped weapon shows "equipped" and the play button; the others offer to
// equip their weapon.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ih {

class equip_weapon_buttons : public Component {
  IH_COMPONENT(equip_weapon_buttons)

 public:
  Ref<Object> equip_btn_obj;
  Ref<Object> equiped_btn_obj;
  Ref<Object> play_button;
  int my_weapon_no = -1;  ///< this display's weapon, from its guns component
  int weapon_no = 0;      ///< the equipped weapon

  /// Equips this display's weapon through the weapon selection panel.
  void btn_equip();
  /// Shows the buttons for the equipped weapon as it is now.
  void refresh();

 protected:
  void start() override { refresh(); }
  void on_enable() override { refresh(); }

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
