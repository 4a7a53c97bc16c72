/*
 * Turns one button into either a rating or a more-games button, depending on a stored key, and
 * handles the buttons of the rating panel. Do_Rate_Us_Things() sets the label, icon and click
 * handler, and call_listner() carries out the choice on a press. Both classes open the store page
 * through the same helper, which also records the press.
 */
#include "game/menus/rate_us_check.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/play_fx.h"
#include "game/menus/links.h"
#include "game/state/pref_keys.h"
#include "game/ui/Langauge_Changer_UI_Text.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {
// Searches depth first: each child is checked, then everything below it, before the next sibling.
// A Text on the starting object itself is not considered, and null means none was found below it.
Text* first_label(Object& o) {
  for (Transform* child : o.transform().children()) {
    if (Text* t = child->game_object().get_component<Text>()) return t;
    if (Text* t = first_label(child->game_object())) return t;
  }
  return nullptr;
}

// Only 0 selects more games; the first-start values 1 and -1 both offer the rating.
bool offers_rating() { return Prefs::get(keys::yes_no_rate_us) != 0; }

void open_store_page() {
  Application::open_url(links::rate_us_link);
  Prefs::set(keys::rate_us_pressed, 1);
}
}  // namespace

void rate_us_check::Do_Rate_Us_Things() {
  if (Text* found = first_label(game_object())) text = Ref<Text>(*found);
  const bool rating = offers_rating();
  // The key goes through the label's translator, so the label reads right in every language.
  if (Text* label = text.get()) show_translated(*label, rating ? "RATE US" : "MORE GAMES");
  if (!rating) {
    if (Image* shown = icon.get(); shown && more_Games) shown->sprite = more_Games;
  }
  if (Button* button = get_component<Button>()) {
    // Clearing first keeps repeated calls from stacking handlers, which would open the page
    // several times on one press.
    button->on_click.remove_all_listeners();
    button->on_click.add_listener([this] { call_listner(); });
  }
}

void rate_us_check::call_listner() {
  // The click sounds like every other button's (its listeners were replaced by this one).
  ui::cue(play_fx::k_click);
  // The key is read again at the press, so the action follows its current value, not the one used
  // for the label.
  if (offers_rating()) {
    open_store_page();
  } else {
    Application::open_url(links::more_games_link);
  }
}

void rate_us_check::bind(MessageTable& t) {
  t.on(k_do_rate_us_things, &rate_us_check::Do_Rate_Us_Things);
  t.on("call_listner", &rate_us_check::call_listner);
}

void rate_us_panel::rate_us_pressed() { open_store_page(); }

void rate_us_panel::rate_us_ingame_pressed() {
  open_store_page();
  game_object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() { game_object().set_active(false); }

// Closing the panel in the main menu ends the application, unlike the in-game close, which only
// hides it.
void rate_us_panel::close_main_menu_pressed() { Application::quit(); }

void rate_us_panel::bind(MessageTable& t) {
  t.on("rate_us_pressed", &rate_us_panel::rate_us_pressed);
  t.on("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed);
  t.on("close_ingame_pressed", &rate_us_panel::close_ingame_pressed);
  t.on("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
}

}  // namespace ih
