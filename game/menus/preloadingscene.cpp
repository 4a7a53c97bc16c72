/*
 * Prepares the saved settings and the advertising consent while the main menu loads in the
 * background. awake() picks normal or testing values, which start() then copies into run-wide
 * state and the stored defaults. A stored consent answer leads straight to the ad services and the
 * boot screen; otherwise the dialog's answer arrives through yes_consent() and takes the same
 * path. The loaded scene stays held until now_start() releases it.
 */
#include "game/menus/preloadingscene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/controls/key_bindings.h"
#include "game/ads/read_date.h"
#include "game/ads/screen_ads.h"
#include "game/audio/play_fx.h"
#include "game/menus/loading_text.h"
#include "game/settings/sensitivity_value.h"
#include "game/ui/interface_cue.h"
#include "game/mission/GameManager.h"
#include "game/state/GameManager1.h"
#include "game/state/player_settings.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"

namespace ih {

bool preloadingscene::ignore_country = false;

namespace {

constexpr int k_testing_release_year = 2010;
constexpr int k_release_coins = 10;
constexpr int k_testing_coins = 999999;
constexpr int k_testing_few_coins = 20;

// Tests for presence, not for a value, so a stored 0 or -1 counts as set and survives later
// starts.
void set_if_absent(const keys::IntKey& key, int32_t value) {
  if (!Prefs::has(key)) Prefs::set(key, value);
}
void set_if_absent(const keys::FloatKey& key, float value) {
  if (!Prefs::has(key)) Prefs::set(key, value);
}
void set_if_absent(const keys::StringKey& key, std::string_view value) {
  if (!Prefs::has(key)) Prefs::set(key, value);
}

/// A slider's setting as stored (first written as `first`), kept within the slider's range;
/// a value no slider could have written (out of range, not a number) is logged and bounded.
float stored_setting(const keys::FloatKey& key, float first, float lo, float hi) {
  set_if_absent(key, first);
  const float stored = Prefs::get(key);
  // NaN and infinities fall back to the first value, since clamp cannot bring NaN into range; a
  // finite 1.7 in a 0 to 1 range becomes 1.
  const float value = std::isfinite(stored) ? std::clamp(stored, lo, hi) : first;
  // NaN differs from everything, so it is logged too. The stored key is left as it is, so the
  // warning returns on each later read until something rewrites it.
  if (value != stored) {
    Log::warning("preloadingscene: \"" + std::string(key.name) + "\" holds " + std::to_string(stored) +
                 "; " + std::to_string(value) + " is used");
  }
  return value;
}

}  // namespace

void preloadingscene::list_run_state(Engine&, StateListing& out) {
  out.emplace_back("preloadingscene.ignore_country", state_value(ignore_country));
}

void preloadingscene::bind(MessageTable& t) {
  t.on("yes_consent", &preloadingscene::yes_consent);
  t.on("now_start", &preloadingscene::now_start);
  t.on("consent_taken", &preloadingscene::consent_taken);
  t.on(loading_text::k_start_loading, &preloadingscene::start_loading);
  t.on("set_player_prefs", &preloadingscene::set_player_prefs);
  t.on("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
}

void preloadingscene::reset_run_state() { ignore_country = false; }

// Has to run before start(), which reads both can_ignour_country and default_coins.
void preloadingscene::awake() {
  if (Application::is_development_build()) {
    MakeTestingModeEnable();
  } else {
    default_coins = k_release_coins;
    can_ignour_country = false;
  }
}

// Can also arrive as a message. After start() it no longer changes ignore_country, which was
// copied there, nor a coin balance that is already stored.
void preloadingscene::MakeTestingModeEnable() {
  if (Object* gate = date_checker.get(); gate && !doNotAlterDateChecker) {
    // The gate is optional in a scene: without one, both messages simply find no receiver.
    gate->send_message(read_date::k_set_expected_year, k_testing_release_year,
                       SendOptions::DontRequireReceiver);
    gate->send_message(read_date::k_check_for_release, {}, SendOptions::DontRequireReceiver);
  }
  can_ignour_country = true;
  default_coins = doNotIncreaseCoins ? k_testing_few_coins : k_testing_coins;
  Log::info("preloadingscene: testing mode, " + std::to_string(default_coins) + " starting coins");
}

void preloadingscene::start() {
  // A reference set in the scene wins over the tag lookup. This must come before consent_taken(),
  // which needs the object to start the ads.
  if (!ads_obj) ads_obj = Ref<Object>(game_object().engine().find_with_tag("ads_obj"));
  if (Prefs::has(keys::PlayerConsent)) {
    if (Object* d = dialog.get()) d->set_active(false);
    // The network forgets between runs: it hears the stored answer again.
    give_consent_to_network(Prefs::get(keys::PlayerConsent) == 1);
    consent_taken();
  } else if (Object* d = dialog.get()) {
    d->set_active(true);
  }
  ignore_country = can_ignour_country;
  set_player_prefs();
  asyncOperation = game_object().engine().scenes().load_scene_async(k_next_scene);
  // Without this the menu could take over as soon as it is loaded, before the boot screen has sent
  // now_start().
  if (asyncOperation) asyncOperation->set_allow_scene_activation(false);
}

// Safe to repeat on an existing profile: apart from the first weapon, keys are written only when
// absent, and the settings are read back from storage. start() runs it on every boot, and the
// message table lets others ask for it.
void preloadingscene::set_player_prefs() {
  for (int level = 1; level <= k_fail_counted_levels; ++level) {
    const std::string key = keys::level_fail_count(level);
    if (!Prefs::has_key(key)) Prefs::set_int(key, 1);
  }
  // The first weapon is always owned, whatever the store says.
  Prefs::set_int(keys::weapons_unlocked(1), 1);
  set_if_absent(keys::Admob_ad_count, 1);
  set_if_absent(keys::Orvane_ad_count, 1);
  set_if_absent(keys::Home_ad_count, 1);
  set_if_absent(keys::Reward_ad_count, 1);
  set_if_absent(keys::level_start_count, 1);
  set_if_absent(keys::consent, -1);
  set_if_absent(keys::which_country, "");
  set_if_absent(keys::fake_loading_time_factor, 6.0f);
  // default_coins matters only while no balance is stored: a profile holding 10 coins keeps 10
  // even in testing mode.
  set_if_absent(keys::total_coins, default_coins);
  set_if_absent(keys::level_end_total_fps, 60.0f);
  set_if_absent(keys::air_strike_count, 2);
  set_if_absent(keys::medic_pack_count, 3);
  set_if_absent(keys::yes_no_rate_us, can_show_direct_rate_us ? 1 : -1);
  // The volumes and the look sensitivity are the player's settings: every start applies what
  // is stored, not only the first one that writes it.
  GameManager1::sound_volume = stored_setting(keys::sound_value, 0.5f, 0.0f, 1.0f);
  GameManager1::music_volume = stored_setting(keys::music_value, 0.5f, 0.0f, 1.0f);
  set_if_absent(keys::grenade_count, 2);
  set_if_absent(keys::tut, 0);
  set_if_absent(keys::rate_us_pressed, 0);
  // The player's look speed is twice this (PlayerLook::look_speed).
  GameManager::SensitivityNew =
      stored_setting(keys::sen_value, sensitivity_value::k_first_value, sensitivity_value::k_min,
                     sensitivity_value::k_max);
  // The rest of the settings screen's choices and the player's keys, as stored.
  PlayerSettings::of(game_object().engine()).reload();
  KeyBindings::of(game_object().engine()).reload();
  // Comes last, after the keys above have been written and the settings reloaded.
  show_values::refresh_all(game_object().engine());
}

// The answer travels as text, "true" or "false". Both callers send it before consent_taken(), so
// the network has it before the ads are initialized.
void preloadingscene::give_consent_to_network(bool consented) {
  game_object().engine().ad_network().set_metadata("gdpr", "consent", consented ? "true" : "false");
}

void preloadingscene::yes_consent(bool temp) {
  give_consent_to_network(temp);
  // Stored as 1 or 0. Either value makes the key present, so a refusal is remembered too and the
  // dialog stays closed on the next start.
  Prefs::set(keys::PlayerConsent, temp ? 1 : 0);
  if (Object* d = dialog.get()) d->set_active(false);
  consent_taken();
  send_interface_cue(play_fx::k_click, SendOptions::DontRequireReceiver);
}

// Reached from start() with a stored answer and from yes_consent() with a new one. Without an ads
// object only the ad start is skipped; the boot screen still appears.
void preloadingscene::consent_taken() {
  if (Object* ads = ads_obj.get()) {
    ScreenAds screen;
    screen.set_object(ads);
    screen.InitializeAds();
  }
  start_loading();
}

void preloadingscene::start_loading() {
  if (Object* panel = loading_panel.get()) panel->set_active(true);
}

// Only permits the switch: if loading is still under way, the menu takes over when it is done.
void preloadingscene::now_start() {
  if (!asyncOperation) {
    Log::warning(std::string("preloadingscene: now_start without a load of \"") + k_next_scene +
                 "\"; the boot screen stays");
    return;
  }
  asyncOperation->set_allow_scene_activation(true);
}

}  // namespace ih
