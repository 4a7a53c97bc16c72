/*
 * Covers a menu panel with a notice and brings it back on OK. on_enable stores the panel in
 * prev_panel and hides it, set_prev_panel can replace that choice while the notice is open, and
 * ok_pressed switches the stored panel on and picks the banner to go with it.
 */
#include "game/store/reward_coins.h"

#include "engine/core/object.h"
#include "game/audio/play_fx.h"
#include "game/store/store_selection.h"
#include "game/ui/scene_refs.h"

namespace ih {

using ui::cue;

void reward_coins::on_enable() {
  ads_.find(game_object().engine());
  // The notice takes the place of whichever menu panel is showing; the last one in this
  // order wins, and a set_prev_panel that follows overrides it.
  for (const Ref<Object>* panel : {&main_menu_panel, &setting_menu_panel, &level_selection_panel,
                                   &character_Selection}) {
    Object* o = panel->get();
    // With none of the four showing, prev_panel keeps the value it had.
    if (o && o->active_in_hierarchy()) {
      prev_panel = *panel;
      o->set_active(false);
    }
  }
}

void reward_coins::set_prev_panel(Object* setter_obj) { prev_panel = Ref<Object>(setter_obj); }

void reward_coins::ok_pressed() {
  game_object().set_active(false);
  ui::set_active(prev_panel, true);
  const Object* home = main_menu_panel.get();
  const Object* levels = level_selection_panel.get();
  // Tested after prev_panel is switched on, so the banner follows the screen the player returns
  // to: none over the main menu.
  if (home && home->active_in_hierarchy()) {
    ads_.Hide_Banner();
  } else if (levels && levels->active_in_hierarchy()) {
    ads_.Show_Banner(BANNERTYPE::LevelSelectionBanner);
  } else {
    ads_.Show_Banner(BANNERTYPE::SimpleBanner);
  }
  cue(play_fx::k_click);
}

void reward_coins::bind(MessageTable& t) {
  ScreenAds::bind(t, &reward_coins::ads_, ScreenAds::Helpers::Banners);
  t.on(store_selection::k_set_prev_panel, &reward_coins::set_prev_panel);
  t.on("ok_pressed", &reward_coins::ok_pressed);
}

}  // namespace ih
