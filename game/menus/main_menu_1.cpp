/*
 * Runs the menu as a set of panels that button messages switch on and off. start restores the
 * saved choices and picks the first panel; from then on a handler typically plays a cue, hides the
 * panel being left and shows the next. The handlers that begin a mission first settle
 * GameManager::level_no, then call launch_mission, which hands over to the loading panel. Choices
 * that must outlast the menu are written to Prefs and to the statics of GameManager and
 * GameManager1.
 */
#include "game/menus/main_menu_1.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/armory/weapon_selection.h"
#include "game/audio/play_fx.h"
#include "game/hud/Share.h"
#include "game/menus/Language_Changer_Manager.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/loading_text.h"
#include "game/settings/sprite_switch.h"
#include "game/ui/interface_cue.h"
#include "game/menus/links.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"
#include "game/store/store_selection.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {

/// The interface cues go to the main camera, whose sound player plays them.
void cue(MessageId name, SendOptions options = SendOptions::RequireReceiver) {
  send_interface_cue(name, options);
}

using ui::set_active;

// An empty Ref counts as inactive. active_self is the object's own switch, so a panel under a
// switched-off parent can still count as active.
bool is_active(const Ref<Object>& object) {
  const Object* o = object.get();
  return o && o->active_self();
}

/// "yes" is the only word that mutes; absent or empty text means on.
bool muted(const keys::StringKey& key) { return Prefs::get(key) == "yes"; }

}  // namespace

void main_menu_1::start() {
  // Clears them all first, so that showing the saved language's button below leaves just that one
  // lit, or none if the saved number is outside the list.
  for (const Ref<Object>& button : language_btns) set_active(button, false);
  ads_.find(game_object().engine());
  isMusicMute = muted(keys::Music);
  isSoundMute = muted(keys::Sound);

  // The default is stored, not merely assumed, so later readers of the key find 1 too.
  if (!Prefs::has(keys::lang_int)) Prefs::set(keys::lang_int, 1);
  GameManager1::lang_int = Prefs::get(keys::lang_int);
  show_language_btn(GameManager1::lang_int, true);

  if (!Prefs::has(keys::levels_unlocked)) Prefs::set(keys::levels_unlocked, 1);
  levels_unlocked = Prefs::get(keys::levels_unlocked);

  // A one-time request that must be cleared as it is honoured, or the next start of the menu would
  // skip the home panel again.
  if (GameManager1::make_weapon_selection) {
    // Back from a mission through "next": straight to the level choice.
    GameManager1::make_weapon_selection = false;
    set_active(level_selection_panel, true);
    Show_Banner(BANNERTYPE::LevelSelectionBanner);
  } else {
    if (!Prefs::has(keys::language_selected)) Prefs::set(keys::language_selected, 1);
    set_active(languages_panel, false);
    // True means the armory is already open, so the home panel stays off and the two do not
    // overlap.
    if (!reopen_weapon_selection()) {
      set_active(main_menu_panel, true);
      Hide_Banner();
    }
  }

  AppServices& app = Application::services();
  app.sleep_timeout = k_sleep_never;
  app.orientation = ScreenOrientation::AutoRotation;
  app.target_frame_rate = 60;

  show_values::refresh_all(game_object().engine());
}

// ---- Mode, map and level ------------------------------------------------------------------

void main_menu_1::play_btn_presssed() {
  cue(play_fx::k_click);
  set_active(main_menu_panel, false);
  Show_Banner(BANNERTYPE::LevelSelectionBanner);
  set_active(LevelReward, false);
  set_active(level_selection_panel, true);
}

// For a mode other than 0, GameManager::level_no stays as it was last set, and launch_mission
// raises it to 1 if nothing has set it to a playable level yet.
void main_menu_1::ModeSelected(int ModeNum) {
  cue(play_fx::k_click);
  GameManager::ModeNum = ModeNum;
  set_active(level_selection_panel, false);
  if (ModeNum == 0) {
    // The campaign always plays the newest unlocked level; team deathmatch keeps level_no.
    level_no = newest_level();
    GameManager::level_no = level_no;
  }
  launch_mission();
}

void main_menu_1::BackOfModeSelection() {
  cue(play_fx::k_play_back_sound);
  set_active(level_selection_panel, false);
  set_active(main_menu_panel, true);
  Hide_Banner();
}

void main_menu_1::MapSelected(int i) {
  cue(play_fx::k_click);
  GameManager::MapSelected = i;
  set_active(MapSelection, false);
  level_no = newest_level();
  GameManager::level_no = level_no;
  // Switches off the menu's own object before the launch, so the loading panel must not be a child
  // of it, or it could not become visible.
  game_object().set_active(false);
  launch_mission();
}

void main_menu_1::back_of_Map_selection_pressed() {
  cue(play_fx::k_play_back_sound);
  set_active(MapSelection, false);
  set_active(main_menu_panel, true);
}

// Both copies of level_no are set before the branch, so the choice is in place whether the mission
// starts now or after the armory. Passing false below tells the weapon panel that it was not
// reached from the home panel.
void main_menu_1::level_btn_pressed(int level_no_pressed) {
  cue(play_fx::k_click);
  // A level is a campaign mission, whatever mode was played last.
  GameManager::ModeNum = 0;
  level_no = level_no_pressed;
  GameManager::level_no = level_no;
  set_active(level_selection_panel, false);
  // The weapon panel starts the mission from here; without one the level starts at once.
  if (Weapon_Selection) {
    open_weapon_selection(false);
  } else {
    launch_mission();
  }
}

// Reads the level from the pressed object's LevelUnlockedHandler and launches directly, without
// the weapon panel. With a null object, or one lacking that component, mode and level stay as they
// were and the mission still starts.
void main_menu_1::LevelButtonPressed(Object* PrButton) {
  cue(play_fx::k_click);
  Show_Banner(BANNERTYPE::SimpleBanner);
  const LevelUnlockedHandler* handler = PrButton ? PrButton->get_component<LevelUnlockedHandler>() : nullptr;
  if (!handler) {
    Log::warning("main_menu_1: LevelButtonPressed without a level button; the level stays " +
                 std::to_string(level_no));
  } else {
    // A level is a campaign mission, whatever mode was played last.
    GameManager::ModeNum = 0;
    level_no = handler->MyLevel;
    GameManager::level_no = level_no;
  }
  set_active(level_selection_panel, false);
  launch_mission();
}

void main_menu_1::LockButtonPressed() { cue(play_fx::k_lock_button); }

void main_menu_1::back_of_level_selection_pressed() {
  cue(play_fx::k_play_back_sound);
  Hide_Banner();
  set_active(level_selection_panel, false);
  set_active(main_menu_panel, true);
}

// Floored at 1, so a stored 0 or negative number still names a mission.
int main_menu_1::newest_level() { return std::max(1, static_cast<int>(Prefs::get(keys::levels_unlocked))); }

// Callers set GameManager::level_no beforehand, since that copy is the one checked here. A
// correction writes both copies to keep the member in step.
void main_menu_1::launch_mission() {
  if (GameManager::level_no < 1) {
    // Mission tables start at 1: a level below it would index the unused entry 0.
    Log::warning("main_menu_1: level " + std::to_string(GameManager::level_no) + " asked for; mission 1 starts");
    GameManager::level_no = level_no = 1;
  }
  // The order matters: waking the panel runs loading_text's on_enable, which clears its `loaded`
  // flag, and the load loop would end at once if that were still set. The scene name is wrapped as
  // a std::string to match the type start_loading takes.
  set_active(loading_panel, true);
  send_message(loading_panel.get(), loading_text::k_start_loading, std::string("1"));
}

// ---- Armory and store ---------------------------------------------------------------------

void main_menu_1::open_weapon_from_menu() {
  cue(play_fx::k_click);
  // Tested before the home panel is hidden, so a scene without a weapon panel does not leave the
  // player with an empty screen.
  if (!Weapon_Selection) {
    Log::warning("main_menu_1: there is no weapon panel to open; the home panel stays");
    return;
  }
  set_active(main_menu_panel, false);
  open_weapon_selection(true);
}

void main_menu_1::open_weapon_selection(bool coming_from_main_menu) {
  // The flag is set before the panel wakes, so its continue and back know where to go.
  if (Object* panel = Weapon_Selection.get()) {
    if (auto* selection = panel->get_component<weapon_selection>()) {
      selection->coming_from_main_menu = coming_from_main_menu;
    }
  }
  set_active(Weapon_Selection, true);
}

// Returns true when it opened the armory, which start takes as the sign to leave the home panel
// off. Without a weapon panel the request is left standing and the menu starts as usual.
bool main_menu_1::reopen_weapon_selection() {
  if (!weapon_selection::reopen_on_menu_start || !Weapon_Selection) return false;
  // Back from the test range: the armory again, as the player left it, on the weapon tried.
  weapon_selection::reopen_on_menu_start = false;
  open_weapon_selection(weapon_selection::reopen_from_main_menu);
  // The tried weapon is picked after the panel has been switched on, so the call acts on an armory
  // that is already open.
  if (auto* selection = Weapon_Selection->get_component<weapon_selection>()) {
    selection->next_weapon_btn_click(Prefs::get(keys::test_weapon_no));
  }
  return true;
}

// Switches the panel on directly, not through open_weapon_selection, so coming_from_main_menu
// keeps the value it last had.
void main_menu_1::weapon_reward_ok(Object* obj) {
  cue(play_fx::k_click);
  set_active(Weapon_Selection, true);
  if (obj) obj->set_active(false);
}

void main_menu_1::store_open(int i) {
  cue(play_fx::k_click);
  Show_Banner(BANNERTYPE::SimpleBanner);
  if (Object* store = store_panel.get()) {
    // Set before the store is switched on, so the wanted page is known when it wakes.
    if (auto* selection = store->get_component<store_selection>()) selection->active_panel_no = i;
    store->set_active(true);
  }
  // The store returns to whichever panel it covers; the last one handed over wins.
  for (const Ref<Object>* panel : {&main_menu_panel, &setting_menu_panel, &level_selection_panel,
                                    &Weapon_Selection, &Weapon_Upgrade_panel}) {
    if (!is_active(*panel)) continue;
    // Sent before the panel is hidden and after the store is on. With both the home and weapon
    // panels active, two messages go out, the weapon panel's second, so that is where the store
    // returns.
    send_message(game_object().engine().find_with_tag("store"), store_selection::k_set_prev_panel, Ref<Object>(panel->get()));
    set_active(*panel, false);
  }
}

void main_menu_1::close_reward_panel() {
  cue(play_fx::k_click);
  set_active(reward_panel, false);
  set_active(main_menu_panel, true);
  show_values::refresh_all(game_object().engine());
}

// ---- Settings -----------------------------------------------------------------------------

void main_menu_1::setting_btn_pressed() {
  cue(play_fx::k_click);
  set_active(main_menu_panel, false);
  set_active(setting_menu_panel, true);
  Show_Banner(BANNERTYPE::SimpleBanner);
  show_ad_with_date_checker(INTERSTITIALTYPE::SettingsInterstitial);
}

void main_menu_1::back_of_setting_pressed() {
  cue(play_fx::k_play_back_sound);
  Hide_Banner();
  set_active(setting_menu_panel, false);
  set_active(main_menu_panel, true);
}

// The new state goes to three places: the member for the next toggle, Prefs for later starts, and
// GameManager1 for the running game. The words stored must stay the ones muted() compares with.
void main_menu_1::music_clicked(Object* button_clicked) {
  cue(play_fx::k_click);
  isMusicMute = !isMusicMute;
  Prefs::set(keys::Music, isMusicMute ? "yes" : "no");
  GameManager1::isMusicMute = isMusicMute;
  send_message(button_clicked, sprite_switch::k_sprite_swap);
}

void main_menu_1::sound_clicked(Object* sound_btnClicked) {
  // Switching sound back on clicks twice: the click after the change is the one heard.
  if (isSoundMute) cue(play_fx::k_click);
  isSoundMute = !isSoundMute;
  Prefs::set(keys::Sound, isSoundMute ? "yes" : "no");
  GameManager1::isSoundMute = isSoundMute;
  cue(play_fx::k_click);
  send_message(sound_btnClicked, sprite_switch::k_sprite_swap2);
}

// ---- Languages ----------------------------------------------------------------------------

void main_menu_1::show_language_btn(int index, bool shown) {
  // Languages count from 1, so entry 0 is refused along with numbers past the end. With a list of
  // 5 entries, 1 to 4 are accepted; anything else changes no button.
  if (index < 1 || index >= static_cast<int>(language_btns.size())) return;
  set_active(language_btns[static_cast<size_t>(index)], shown);
}

void main_menu_1::language_change() {
  cue(play_fx::k_click);
  set_active(main_menu_panel, false);
  Show_Banner(BANNERTYPE::SimpleBanner);
  set_active(languages_panel, true);
}

void main_menu_1::language_selection_panel(int lang_id) {
  cue(play_fx::k_click);
  // Stored before the manager is told, because that call carries no language of its own. This key
  // is separate from lang_int, which the other language handlers write.
  Prefs::set(keys::language_selected, lang_id);
  if (Language_Changer_Manager* texts = Language_Changer_Manager::Instance()) texts->language_has_been_changed();
  set_active(languages_panel, false);
  // Labels take the new language when they are shown, so the home panel is shown afresh.
  set_active(main_menu_panel, false);
  set_active(main_menu_panel, true);
}

// Clears every button instead of just the former one, so it does not depend on which was lit. The
// number is then stored in both Prefs and GameManager1, which have to agree.
void main_menu_1::language_has_been_changed(int lang_int) {
  cue(play_fx::k_click);
  for (const Ref<Object>& button : language_btns) set_active(button, false);
  show_language_btn(lang_int, true);
  Prefs::set(keys::lang_int, lang_int);
  GameManager1::lang_int = lang_int;
  Hide_Banner();
  set_active(languages_panel, false);
  set_active(main_menu_panel, true);
}

// Stores the choice alone; buttons and panels stay as they are.
void main_menu_1::setting_language(int lang_number) {
  cue(play_fx::k_click);
  Prefs::set(keys::lang_int, lang_number);
  GameManager1::lang_int = lang_number;
}

// Hides the old button first, while lang_int still holds its index. The new index wraps within 1
// to k_language_count: a step forward from the last gives 1, and a step back from 1 gives 0, which
// becomes the last. One correction is enough because the callers step by one.
void main_menu_1::step_language(int step) {
  show_language_btn(GameManager1::lang_int, false);
  int index = GameManager1::lang_int + step;
  if (index > k_language_count) index = 1;
  if (index < 1) index = k_language_count;
  Prefs::set(keys::lang_int, index);
  GameManager1::lang_int = index;
  show_language_btn(index, true);
  cue(play_fx::k_click, SendOptions::DontRequireReceiver);
}

void main_menu_1::next_language_btn_click() { step_language(+1); }
void main_menu_1::prev_language__btn_click() { step_language(-1); }

// ---- Exit and rating ----------------------------------------------------------------------

void main_menu_1::exit() {
  set_active(main_menu_panel, false);
  cue(play_fx::k_click);
  Show_Banner(BANNERTYPE::SimpleBanner);
  show_ad_with_date_checker(INTERSTITIALTYPE::SimpleInterstitial);
  // -1 stands for no answer yet, while 1 and 0 are the answers yes_or_no stores. An unanswered
  // player is asked as long as `once` is clear, a stored 1 leads to the rating panel, and the
  // remaining cases quit.
  const int answer = Prefs::get(keys::yes_no_rate_us);
  if (!once && answer == -1) {
    set_active(want_to_rate, true);
    once = true;
  } else if (answer == 1) {
    show_pop_up();
  } else {
    Application::quit();
  }
}

// Stores no answer, but `once` stays set from exit, so pressing exit again quits without repeating
// the question.
void main_menu_1::close_exit_question() {
  cue(play_fx::k_play_back_sound);
  set_active(want_to_rate, false);
  set_active(main_menu_panel, true);
  Hide_Banner();
}

// 1 records the yes and goes on to the rating panel; 0 records the no and quits, with the answer
// stored before the quit. Another number just clicks and leaves the question up.
void main_menu_1::yes_or_no(int temp) {
  cue(play_fx::k_click);
  if (temp == 1) {
    set_active(want_to_rate, false);
    Prefs::set(keys::yes_no_rate_us, 1);
    show_pop_up();
  } else if (temp == 0) {
    set_active(want_to_rate, false);
    Prefs::set(keys::yes_no_rate_us, 0);
    Application::quit();
  }
}

void main_menu_1::show_pop_up() { set_active(rate_us_panel, true); }

void main_menu_1::rate_us_btn_pressed() {
  cue(play_fx::k_click);
  Application::open_url(links::rate_us_link);
  // Records that the button was pressed, not that a rating was given.
  Prefs::set(keys::rate_us_pressed, 1);
}

void main_menu_1::share_game() {
  cue(play_fx::k_click);
  Share::share_game(game_object().engine());
}

void main_menu_1::share_close_main_menu_pressed() {
  cue(play_fx::k_click);
  Application::quit();
}

void main_menu_1::privacy_btn() {
  cue(play_fx::k_click);
  Application::open_url(links::privacy_link);
}

void main_menu_1::more_game_pressed() {
  cue(play_fx::k_click);
  Application::open_url(links::more_games_link);
}

void main_menu_1::open_more_games1() {
  cue(play_fx::k_click);
  Application::open_url(links::more_games_link1);
}

void main_menu_1::Vibrate() { Application::services().vibrate(); }

// The names are what senders use, so they must match letter for letter, unusual spellings and the
// doubled underscore included. Renaming a method is harmless here, but changing its string cuts
// off the buttons that send it.
void main_menu_1::bind(MessageTable& t) {
  // Adds the banner and advert messages, answered by ads_, so that buttons can send them to this
  // object as well.
  ScreenAds::bind(t, &main_menu_1::ads_, ScreenAds::Helpers::All);
  t.on("play_btn_presssed", &main_menu_1::play_btn_presssed);
  t.on("ModeSelected", &main_menu_1::ModeSelected);
  t.on("BackOfModeSelection", &main_menu_1::BackOfModeSelection);
  t.on("MapSelected", &main_menu_1::MapSelected);
  t.on("back_of_Map_selection_pressed", &main_menu_1::back_of_Map_selection_pressed);
  // Bound through a shared constant because the level page builder sends the same name from code,
  // which keeps both ends in step.
  t.on(k_level_btn_pressed, &main_menu_1::level_btn_pressed);
  t.on("LevelButtonPressed", &main_menu_1::LevelButtonPressed);
  t.on(k_lock_button_pressed, &main_menu_1::LockButtonPressed);
  t.on("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed);
  t.on("open_weapon_from_menu", &main_menu_1::open_weapon_from_menu);
  t.on("store_open", &main_menu_1::store_open);
  t.on("setting_btn_pressed", &main_menu_1::setting_btn_pressed);
  t.on(k_back_of_setting_pressed, &main_menu_1::back_of_setting_pressed);
  t.on("music_clicked", &main_menu_1::music_clicked);
  t.on("sound_clicked", &main_menu_1::sound_clicked);
  t.on("language_change", &main_menu_1::language_change);
  t.on("language_selection_panel", &main_menu_1::language_selection_panel);
  t.on("language_has_been_changed", &main_menu_1::language_has_been_changed);
  t.on("setting_language", &main_menu_1::setting_language);
  t.on("next_language_btn_click", &main_menu_1::next_language_btn_click);
  t.on("prev_language__btn_click", &main_menu_1::prev_language__btn_click);
  t.on("exit", &main_menu_1::exit);
  t.on("yes_or_no", &main_menu_1::yes_or_no);
  t.on("close_exit_question", &main_menu_1::close_exit_question);
  t.on("show_pop_up", &main_menu_1::show_pop_up);
  t.on("rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed);
  t.on("share_game", &main_menu_1::share_game);
  t.on("share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed);
  t.on("privacy_btn", &main_menu_1::privacy_btn);
  t.on("more_game_pressed", &main_menu_1::more_game_pressed);
  t.on("open_more_games1", &main_menu_1::open_more_games1);
  t.on("weapon_reward_ok", &main_menu_1::weapon_reward_ok);
  t.on("close_reward_panel", &main_menu_1::close_reward_panel);
  t.on("Vibrate", &main_menu_1::Vibrate);
}

}  // namespace ih
