#pragma once
// reward_coins: a notice panel (the not-enough-coins notice of the stores) that covers the
// menu panel under it and switches that panel back on when the player closes it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/screen_ads.h"

namespace ih {

class reward_coins : public Component {
  IH_COMPONENT(reward_coins)

 public:
  Ref<Object> main_menu_panel;       ///< the menu panels the notice may cover
  Ref<Object> setting_menu_panel;
  Ref<Object> level_selection_panel;
  Ref<Object> character_Selection;
  Ref<Object> prev_panel;            ///< the covered panel, switched on again by OK

  /// The ads object found when the notice was last shown (null without one).
  Object* ads_obj() const { return ads_.object(); }

  /// Remembers the panel to return to (overrides the menu panel found when shown).
  void set_prev_panel(Object* setter_obj);
  /// Closes the notice and returns to the covered panel.
  void ok_pressed();

 protected:
  void on_enable() override;

 private:
  static void bind(MessageTable& t);
  ScreenAds ads_;
};

}  // namespace ih
