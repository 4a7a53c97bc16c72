/*
 * Runs the mission's on-screen interface: counters, health, pause, end of mission, rating prompts,
 * settings and the way into the store. Buttons, delayed calls and other objects reach its methods
 * by the names listed in bind(). awake() and start() load the saved settings and find the helpers
 * the later methods use, most of which are checked before use because a scene may lack them. Mode
 * carries the phase: 0 while playing, 1 while paused, 2 once the mission has ended. Saved
 * preferences and static fields carry choices from one scene to the next.
 */
#include "game/hud/InGameGUI.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/aiming/MakeCrossHairRed.h"
#include "game/aiming/RadarHandler.h"
#include "game/audio/play_fx.h"
#include "game/hud/Share.h"
#include "game/menus/loading_text.h"
#include "game/menus/rate_us_check.h"
#include "game/settings/sprite_switch.h"
#include "game/ui/scene_refs.h"
#include "game/items/store_item_controller.h"
#include "game/kit/kit_events.h"
#include "game/kit/kit_hook.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/menus/links.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"
#include "game/store/store_selection.h"

namespace ih {

using ui::cue;
using ui::set_active;
using ui::show_number;

// Static, so both flags outlive the HUD and a scene load; reset_run_state() is what returns them
// to their starting values together.
bool InGameGUI::agent_arrive_or_not = false;
bool InGameGUI::IsGiftShown = false;

void InGameGUI::reset_run_state() {
  agent_arrive_or_not = false;
  IsGiftShown = false;
}

// Reports the same flags reset_run_state() clears; a flag added to one belongs in the other too.
void InGameGUI::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("InGameGUI.agent_arrive_or_not", state_value(agent_arrive_or_not));
  out.emplace_back("InGameGUI.IsGiftShown", state_value(IsGiftShown));
}

namespace {

// The tag by which both methods that stop the enemies at the end find their characters.
constexpr const char* k_flesh_tag = "Flesh";
}  // namespace

InGameGUI::InGameGUI() {
  failure_string = {
      "Losing health too soon?\nGet a med kit and last longer!",
      "Out of major firepower?\nVisit the armory to get blasting\n at it again!",
      "Protect yourself from bullets\n with this Kevlar coated armor",
      "Feeling overwhelmed?\nOrder in the airforce to \n eliminate the resistance",
  };
}

// ---- Start-up --------------------------------------------------------------------------------

void InGameGUI::awake() {
  UpdateDeathCounts();
  GetAutoShootFromPref();
  player_health = 100;
  Mode = 0;
  AppServices& app = game_object().engine().app();
  app.sleep_timeout = k_sleep_never;
  app.orientation = ScreenOrientation::LandscapeLeft;
  // Without a tagged canvas or its handler, Radar keeps whatever it held before, and that is what
  // gets switched on.
  if (Object* hud_canvas = game_object().engine().find_with_tag("HudCanvas")) {
    if (RadarHandler* handler = hud_canvas->get_component<RadarHandler>()) Radar = handler->Radar;
  }
  set_active(Radar, true);
  Ref<InGameGUI> self(this);
  // The hook holds a Ref and looks it up at each call, so a head shot reported after this HUD is
  // gone does nothing. on_destroy() takes the hook out again.
  KitHook<void()>::plug(game_object().engine().service<KitEvents>().head_shot, this, [self] {
    if (InGameGUI* gui = self.get()) gui->PlayHeadShot();
  });
}

void InGameGUI::start() {
  // The older in-mission store component of earlier scenes is not part of this game.
  isMusicMute = Prefs::get(keys::Music) == "yes";
  // The stored text answers "is it muted?", so "yes" means silence; any other text counts as sound
  // on.
  isSoundMute = Prefs::get(keys::Sound) == "yes";
  level_no = GameManager::level_no;
  Engine& engine = game_object().engine();
  if (Object* store = engine.find_with_tag("store_item_controller")) {
    store_controller = Ref<store_item_controller>(store->get_component<store_item_controller>());
  }
  last_saved_missile_count = Prefs::get(keys::saved_missiles);
  manager_script = Ref<GameManager>(get_component<GameManager>());
  // Firing stays barred until permit_to_fire() has run its 0.3 second wait.
  can_fire = false;
  ads_.find(game_object().engine());
  // Written only when absent, so a value from an earlier mission is kept.
  if (!Prefs::has(keys::video_watched)) Prefs::set(keys::video_watched, 0);
  // No damage yet: this sets full health and an empty shield through the same path later changes
  // take.
  health_changes(0);
  engine.app().orientation = ScreenOrientation::LandscapeLeft;
  // A static keeps its value over a scene load, so a restarted mission would otherwise begin with
  // the flag of the last one.
  agent_arrive_or_not = false;
  UpdateDeathCounts();
}

void InGameGUI::on_destroy() {
  // Only its own call: a later HUD may hold the hook already.
  if (auto* events = game_object().engine().find_service<KitEvents>()) KitHook<void()>::unplug(events->head_shot, this);
}

// Auto-shoot is on until the player turns it off: a missing preference is stored as 1, and any
// stored value but 0 counts as on. The result goes to the script, to Active and to the button's
// picture, which must agree.
void InGameGUI::GetAutoShootFromPref() {
  bool on = true;
  if (!Prefs::has(keys::AutoShoot)) {
    Prefs::set(keys::AutoShoot, 1);
  } else {
    on = Prefs::get(keys::AutoShoot) != 0;
  }
  if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = on;
  Active = on;
  show_auto_shoot_face();
  set_active(FireButton, true);  // the fire button stays usable beside auto-shoot
}

void InGameGUI::show_auto_shoot_face() {
  if (Image* image = AutoShootImage.get()) image->sprite = Active ? OnAutoShootSprite : OffAutoShootSprite;
}

// ---- Counters --------------------------------------------------------------------------------

void InGameGUI::UpdateDeathCounts() {
  show_number(PlayerDeathsCount, GameManager::soldier_killed);
  show_number(EnemyDeathCount, GameManager::player_killed);
}

void InGameGUI::update_soldier_killed() {
  show_number(enemies_killed_count, GameManager::soldier_killed);
  show_number(game_end_enimies_killed_count, GameManager::soldier_killed);
}

// Keeps the totals as well as showing them, because the air strike and medic kit buttons decide by
// them whether to use an item or open the store. The shield total is stored without a label.
void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value,
                                     int shield_count_value) {
  total_air_strikes = air_strike_value;
  total_medic_packs = medic_pack_value;
  total_shields = shield_count_value;
  show_number(air_strike_count, air_strike_value);
  show_number(medi_kit_count, medic_pack_value);
}

void InGameGUI::refresh_values() {
  if (store_controller) store_controller->calculate_variable_values();
}

// Splits 100 minus the damage into health and shield; a negative damage stands for extra
// protection. Damage 30 gives health 70 and no shield, -30 gives health 100 and shield 30, and 120
// gives health 0.
void InGameGUI::health_changes(int overall_damage) {
  // In 64 bits: a damage near the int limits must not wrap the health around.
  const int64_t health = 100 - static_cast<int64_t>(overall_damage);
  shield_value = 0;
  if (health > 100) {
    // The lowest int as damage leaves 2147483648 here, one more than an int holds, hence the cap.
    shield_value = static_cast<int>(std::min<int64_t>(health - 100, INT32_MAX));
    player_health = 100;
  } else {
    player_health = health < 0 ? 0 : static_cast<int>(health);
  }
}

void InGameGUI::PlayHeadShot() {
  Image* image = HeadShotImage.get();
  if (!image) return;
  // Off and on again restarts whatever animation the banner carries.
  image->game_object().set_active(false);
  image->set_enabled(true);
  image->game_object().set_active(true);
  // Found by its text in the message table, so the name here and the one in bind() must stay the
  // same.
  invoke("OffHeadShot", 3.0f);
}

void InGameGUI::OffHeadShot() {
  if (Image* image = HeadShotImage.get()) image->game_object().set_active(false);
}

// ---- End of the mission ------------------------------------------------------------------------

void InGameGUI::game_is_ended(bool status) {
  // Stands before the guard, so it is written on repeated calls too.
  Prefs::set(keys::Playing_first_time, 0);
  // The first report decides the result: a failure reported after a success changes neither the
  // status nor the scores, and starts no second routine.
  if (is_game_ended) return;
  game_status = status;
  is_game_ended = true;
  set_active(status ? level_complete_analytics_obj : level_fail_analytics_obj, true);
  start_routine(calculate_scores());
  // Mode turns to 2 a second after the end, not at once; until then is_game_ended is the field
  // that tells.
  invoke("make_game_end_mode", 1.0f);
}

void InGameGUI::make_game_end_mode() { Mode = 2; }

// Stops the soldiers but leaves them standing in view: their AI and attack components are
// disabled, the objects stay active. A tagged object with neither component is left as it is.
void InGameGUI::OffAllEnemies() {
  for (Object* character : game_object().engine().find_objects_with_tag(k_flesh_tag)) {
    if (SoldierAI* ai = character->get_component<SoldierAI>()) {
      ai->IsAllowToAttack = false;
      ai->set_enabled(false);
    }
    if (SoldierAttack* attack = character->get_component<SoldierAttack>()) attack->set_enabled(false);
  }
}

// Takes the tagged characters off the screen altogether, where OffAllEnemies() only stops them.
void InGameGUI::failedOffAllEnemies() {
  for (Object* character : game_object().engine().find_objects_with_tag(k_flesh_tag)) {
    character->set_active(false);
  }
}

// ---- Rating ------------------------------------------------------------------------------------

void InGameGUI::oprn_rate_check() {
  // The stored answer is -1 while the question is still open, 1 after a yes and 0 after a no. A no
  // ends it here: neither panel is touched.
  const int answer = Prefs::get(keys::yes_no_rate_us);
  if (answer == -1) {
    set_active(want_to_rate, true);
  } else if (answer == 1) {
    check_is_heyzap_avail();
  }
}

void InGameGUI::success_effect_completed() {
  // Levels 1 to 3 pass without the question; level 4 is the first that can raise it.
  if (GameManager::level_no > 3) oprn_rate_check();
}

void InGameGUI::check_is_heyzap_avail() {
  const int pressed = Prefs::get(keys::rate_us_pressed);
  const int n = GameManager::level_no;
  // Once the rate button has been pressed the panel stays away. Before that it comes up on level 1
  // and on multiples of three: level 6 shows it, level 7 hides it together with the share panel.
  if (pressed == 0 && (n == 1 || n % 3 == 0)) {
    set_active(rate_us_panel, true);
  } else {
    set_active(rate_us_panel, false);
    set_active(share_us_panel, false);
  }
}

// Takes 0 for no and 1 for yes, and stores the answer so that oprn_rate_check() does not ask
// again. A yes goes straight on to the rating panel's own conditions; any other number only plays
// the click.
void InGameGUI::yes_or_no(int temp) {
  if (temp == 0) {
    set_active(want_to_rate, false);
    Prefs::set(keys::yes_no_rate_us, 0);
    // The rate button's label turns into its declined form (the prompt component's job).
    if (Component* rate = game_object().engine().find_component_by_class("rate_us_check", false)) {
      rate->game_object().send_message(rate_us_check::k_do_rate_us_things, {}, SendOptions::DontRequireReceiver);
    }
  } else if (temp == 1) {
    set_active(want_to_rate, false);
    Prefs::set(keys::yes_no_rate_us, 1);
    check_is_heyzap_avail();
  }
  cue(play_fx::k_click);
}

void InGameGUI::rate_us_pressed() {
  game_object().engine().app().open_url(links::rate_us_link);
  Prefs::set(keys::rate_us_pressed, 1);
  cue(play_fx::k_click);
}

void InGameGUI::open_more_games() { game_object().engine().app().open_url(links::more_games_link); }

void InGameGUI::simple_share() {
  Share::share_game(game_object().engine());
  cue(play_fx::k_click);
}

void InGameGUI::share_close_btn() {
  set_active(share_us_panel, false);
  cue(play_fx::k_click);
}

void InGameGUI::GiftOkPressed(Object* PrObj) {
  // The object may be null; the flag is cleared either way, so the gift does not go on counting as
  // shown.
  if (PrObj) PrObj->set_active(false);
  IsGiftShown = false;
  cue(play_fx::k_click);
}

// ---- Loadouts and missiles ---------------------------------------------------------------------

void InGameGUI::UpdateLoadOutGui() {
  // With no sets, last would be -1 and the clamp's upper bound would lie below its lower one,
  // which std::clamp does not allow.
  if (WeaponButtons.empty()) return;
  int chosen = Prefs::get(keys::SelectedLoadOut);
  const int last = static_cast<int>(WeaponButtons.size()) - 1;
  // With three sets, a stored 5 shows set 2 and a stored -1 shows set 0. Only the local value is
  // corrected; the preference keeps its number.
  if (chosen < 0 || chosen > last) {
    Log::warning("SelectedLoadOut " + std::to_string(chosen) + " has no weapon buttons; showing set " +
                 std::to_string(std::clamp(chosen, 0, last)));
    chosen = std::clamp(chosen, 0, last);
  }
  // Hiding them all first leaves exactly the chosen set visible, whichever was up before.
  for (const Ref<Object>& set : WeaponButtons) set_active(set, false);
  set_active(WeaponButtons[static_cast<size_t>(chosen)], true);
}

void InGameGUI::check_for_rockets() {
  // Taking the smaller number means the saved count can fall but not rise: 5 saved with 3
  // remaining becomes 3, while 2 saved with 3 remaining stays 2.
  Prefs::set(keys::saved_missiles, std::min(Prefs::get(keys::saved_missiles), rocket_remaining));
}

Routine InGameGUI::permit_to_fire() {
  co_await seconds(0.3f);
  can_fire = true;
}

// Reloads the running scene by name. The time scale is set back first because a pause may have
// left it at 0.
void InGameGUI::start_play() {
  Time::set_time_scale(1.0f);
  SceneManager& scenes = game_object().engine().scenes();
  const std::string running = scenes.active_scene_name();
  scenes.load_scene(running);
}

// ---- Auto-shoot and pause ----------------------------------------------------------------------

void InGameGUI::AutoShootButtonPressed() {
  // Active still holds the old state here and flips after the branch, so the picture must be
  // refreshed below the flip to show the new one.
  if (Active) {
    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
    Prefs::set(keys::AutoShoot, 0);
  } else {
    Prefs::set(keys::AutoShoot, 1);
    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = true;
  }
  Active = !Active;
  show_auto_shoot_face();
  set_active(FireButton, true);
  cue(play_fx::k_click);
}

void InGameGUI::paused_btn_pressed() {
  // Only the script's permission is withdrawn. Active and the preference keep the player's choice,
  // which resume_pressed() gives back to the script.
  if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
  ads_.Show_Banner(BANNERTYPE::PauseBanner);
  ads_.show_ad_without_date_checker(INTERSTITIALTYPE::PauseInterstitial);
  set_active(GamePlayCanvas, false);
  set_active(GamePLayUiCanvas, false);
  if (WaveSystem) WaveSystem->StopAllEnemies();
  set_active(pause_panel, true);
  // Stops game time, so calls and routines that count it wait until a button sets the scale to 1
  // again. Each way out of the pause panel has to do that.
  Time::set_time_scale(0.0f);
  Mode = 1;
  cue(play_fx::k_click);
}

// Undoes paused_btn_pressed() piece by piece; whatever is newly switched off there needs its
// counterpart here.
void InGameGUI::resume_pressed() {
  ads_.Hide_Banner();
  Time::set_time_scale(1.0f);
  Mode = 0;
  set_active(pause_panel, false);
  if (WaveSystem) WaveSystem->StartAllEnemies();
  // Restores the player's own setting instead of plain true, so auto-shoot that was off before the
  // pause stays off.
  if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = Active;
  set_active(GamePlayCanvas, true);
  set_active(GamePLayUiCanvas, true);
  cue(play_fx::k_click);
}

// ---- Leaving the mission -------------------------------------------------------------------------

void InGameGUI::restart_btn_pressed() {
  Time::set_time_scale(1.0f);
  set_active(loading_obj, true);
  // This message names no scene, unlike the ones in home_btn_pressed() and next_button_pressed(),
  // which pass "main_menu".
  send_message(loading_obj.get(), loading_text::k_start_loading_loaded);
  cue(play_fx::k_click);
  Prefs::set(keys::Playing_first_time, 0);
}

void InGameGUI::home_btn_pressed() {
  // A pause leaves the time scale at 0, and it would carry over into the menu.
  Time::set_time_scale(1.0f);
  set_active(loading_obj, true);
  send_message(loading_obj.get(), loading_text::k_start_loading, std::string("main_menu"));
  cue(play_fx::k_click);
  Prefs::set(keys::Playing_first_time, 0);
}

void InGameGUI::next_button_pressed() {
  Time::set_time_scale(1.0f);
  // Both copies move on together: the static one survives the scene change, and start() reads it
  // back into the member when the next mission opens.
  level_no = level_no + 1;
  GameManager::level_no = level_no;
  set_active(loading_obj, true);
  GameManager1::make_weapon_selection = true;  // the menu opens on its level selection
  send_message(loading_obj.get(), loading_text::k_start_loading, std::string("main_menu"));
  cue(play_fx::k_click);
}

// ---- Music and sound -----------------------------------------------------------------------------

void InGameGUI::music_clicked(Object* button_clicked) {
  cue(play_fx::k_click);
  if (isMusicMute) {
    isMusicMute = false;
    Prefs::set(keys::Music, "no");
  } else {
    isMusicMute = true;
    Prefs::set(keys::Music, "yes");
  }
  GameManager1::isMusicMute = isMusicMute;
  send_message(button_clicked, sprite_switch::k_sprite_swap, {}, SendOptions::DontRequireReceiver);
}

void InGameGUI::sound_clicked(Object* sound_btnClicked) {
  if (isSoundMute) {
    cue(play_fx::k_click);  // still muted: the sound player decides whether this one is heard
    isSoundMute = false;
    Prefs::set(keys::Sound, "no");
  } else {
    isSoundMute = true;
    Prefs::set(keys::Sound, "yes");
  }
  // Set ahead of the closing cue, so that the click is asked for under the new setting.
  GameManager1::isSoundMute = isSoundMute;
  send_message(sound_btnClicked, sprite_switch::k_sprite_swap2, {}, SendOptions::DontRequireReceiver);
  cue(play_fx::k_click);
}

// ---- Consumables and the store ---------------------------------------------------------------------

namespace {
// Opens the item store on a tab, returning to `back_to` when it closes.
void open_store_on(const Ref<Object>& store_panel, int tab, const Ref<Object>& back_to,
                   const ScreenAds& ads) {
  if (Object* panel = store_panel.get()) {
    if (store_selection* selection = panel->get_component<store_selection>()) {
      // Chosen before the panel is switched on, so the tab is already in place when the panel
      // wakes.
      selection->active_panel_no = tab;
    }
    panel->set_active(true);
    panel->send_message(store_selection::k_set_prev_panel, Ref<Object>(back_to));
  }
  // The banner is asked for even when there is no store panel to open.
  ads.Show_Banner(BANNERTYPE::SimpleBanner);
}
}  // namespace

// With none in stock the button leads to tab 1 of the store instead. Otherwise the checks come
// before the flag is raised, so a refused press neither uses a strike nor blocks the next one.
void InGameGUI::air_strike_pressed() {
  if (total_air_strikes <= 0) {
    open_store_on(store_panel, 1, ingame_penel, ads_);
    return;
  }
  if (AirStrikePressed) return;  // one strike at a time
  // Not for a dead player nor after the end: no call on the radio, the strike is kept.
  if (store_controller && !store_controller->items_usable()) return;
  // Raised before the strike is launched, so another press in the meantime is turned away.
  AirStrikePressed = true;
  if (store_controller) store_controller->bombard_enemies();
  cue(play_fx::k_play_request_air_strike);
}

void InGameGUI::medi_kit_pressed() {
  // The count is not lowered here; new totals reach the HUD through set_items_gui_values().
  if (total_medic_packs > 0) {
    if (store_controller) store_controller->use_medic_kit();
    return;
  }
  open_store_on(store_panel, 0, ingame_penel, ads_);
}

void InGameGUI::buy_button_pressed() {
  set_active(store_panel, true);
  // Tells the store to return to the fail panel, which is hidden next so that the two do not
  // overlap.
  send_message(store_panel.get(), store_selection::k_set_prev_panel, Ref<Object>(level_fail_panel));
  set_active(level_fail_panel, false);
  cue(play_fx::k_play_click_sound);
}

void InGameGUI::coins_add_pressed() { set_active(not_enough_panel, true); }

void InGameGUI::close_reward_panel() {
  set_active(reward_panel, false);
  // The "not enough" panel may still be open from coins_add_pressed() and would otherwise stay up
  // along with the store.
  if (not_enough_panel && not_enough_panel->active_self()) not_enough_panel->set_active(false);
  set_active(store_panel, true);
  cue(play_fx::k_click);
  // Brings the displayed values up to date after the reward.
  show_values::refresh_all(game_object().engine());
}

// ---- Message table ---------------------------------------------------------------------------------

void InGameGUI::bind(MessageTable& t) {
  // Adds the advertising helpers' own messages, directed at this HUD's ads_ member.
  ScreenAds::bind(t, &InGameGUI::ads_, ScreenAds::Helpers::All);
  t.on("UpdateDeathCounts", &InGameGUI::UpdateDeathCounts);
  t.on("update_soldier_killed", &InGameGUI::update_soldier_killed);
  t.on("refresh_values", &InGameGUI::refresh_values);
  t.on("health_changes", &InGameGUI::health_changes);
  t.on("PlayHeadShot", &InGameGUI::PlayHeadShot);
  // PlayHeadShot() reaches this entry through invoke(); without it the banner would not be taken
  // down after its 3 seconds.
  t.on("OffHeadShot", &InGameGUI::OffHeadShot);
  t.on(k_game_is_ended, &InGameGUI::game_is_ended);
  // The delayed call in game_is_ended() depends on this entry to set Mode to 2.
  t.on("make_game_end_mode", &InGameGUI::make_game_end_mode);
  t.on("OffAllEnemies", &InGameGUI::OffAllEnemies);
  t.on("failedOffAllEnemies", &InGameGUI::failedOffAllEnemies);
  t.on("oprn_rate_check", &InGameGUI::oprn_rate_check);
  t.on("success_effect_completed", &InGameGUI::success_effect_completed);
  t.on("UpdateLoadOutGui", &InGameGUI::UpdateLoadOutGui);
  t.on("check_for_rockets", &InGameGUI::check_for_rockets);
  t.on("permit_to_fire", &InGameGUI::permit_to_fire);
  t.on("start_play", &InGameGUI::start_play);
  t.on("AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed);
  t.on("paused_btn_pressed", &InGameGUI::paused_btn_pressed);
  t.on("resume_pressed", &InGameGUI::resume_pressed);
  t.on("restart_btn_pressed", &InGameGUI::restart_btn_pressed);
  t.on("home_btn_pressed", &InGameGUI::home_btn_pressed);
  t.on("next_button_pressed", &InGameGUI::next_button_pressed);
  t.on("music_clicked", &InGameGUI::music_clicked);
  t.on("sound_clicked", &InGameGUI::sound_clicked);
  t.on("air_strike_pressed", &InGameGUI::air_strike_pressed);
  t.on("medi_kit_pressed", &InGameGUI::medi_kit_pressed);
  t.on("buy_button_pressed", &InGameGUI::buy_button_pressed);
  t.on("coins_add_pressed", &InGameGUI::coins_add_pressed);
  t.on("close_reward_panel", &InGameGUI::close_reward_panel);
  t.on("rate_us_pressed", &InGameGUI::rate_us_pressed);
  t.on("yes_or_no", &InGameGUI::yes_or_no);
  t.on("simple_share", &InGameGUI::simple_share);
  t.on("share_close_btn", &InGameGUI::share_close_btn);
  t.on("open_more_games", &InGameGUI::open_more_games);
  t.on("GiftOkPressed", &InGameGUI::GiftOkPressed);
  t.on("calculate_scores", &InGameGUI::calculate_scores);
  t.on("failed_panel", &InGameGUI::failed_panel);
  t.on("ContinuePressed", &InGameGUI::ContinuePressed);
  t.on("reward_video_add_coins", &InGameGUI::reward_video_add_coins);
  t.on("ok_pressed_doubled", &InGameGUI::ok_pressed_doubled);
  t.on("share_game", &InGameGUI::share_game);
  t.on("share_add_coins", &InGameGUI::share_add_coins);
  t.on("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins);
}

}  // namespace ih
