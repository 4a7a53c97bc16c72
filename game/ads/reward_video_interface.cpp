/*
 * Offers and pays out rewards for watched videos. kind() turns the flags into one reward, and the
 * availability check, the press and the payout all branch on it. A press hides the offer, asks the
 * ad manager for a video and, if it starts, leaves this object with the manager as the target;
 * VideoAdCompleted later changes the stored counts and panels, then refreshes the labels.
 * Ammunition buttons also hold the enemies still between those two steps.
 */
#include "game/ads/reward_video_interface.h"

#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/ads/AdManager.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/state/coins.h"
#include "game/state/game_data.h"
#include "game/state/pref_keys.h"
#include "game/store/show_values.h"
#include "game/store/store_selection.h"

namespace ih {

void reward_video_interface::bind(MessageTable& t) {
  t.on(k_double_coins_pressed, &reward_video_interface::double_coins_pressed);
  t.on(k_video_ad_completed, &reward_video_interface::VideoAdCompleted);
  t.on("panel_close_button", &reward_video_interface::panel_close_button);
  t.on("OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable);
  t.on("MakeEnemiesAllowAttack", &reward_video_interface::MakeEnemiesAllowAttack);
}

// The order of the tests is the priority: a button with both is_double_coins and is_medikit_reward
// set pays coins only.
reward_video_interface::Kind reward_video_interface::kind() const {
  if (is_double_coins) return Kind::DoubleCoins;
  if (is_any_panel_to_enable) return Kind::CoinGift;
  if (IsUnlockLevels) return Kind::UnlockLevels;
  if (IsUnlockCarsOrWeapons) return Kind::UnlockWeapon;
  if (IsGetAmmoButton) return Kind::Ammo;
  if (is_medikit_reward) return Kind::Medikit;
  if (is_Airstrike_reward) return Kind::Airstrike;
  return Kind::None;
}

// An empty reference is skipped, so a button needs only the panels its own reward uses.
void reward_video_interface::switch_off(const Ref<Object>& object) const {
  if (Object* o = object.get()) o->set_active(false);
}

void reward_video_interface::switch_on(const Ref<Object>& object) const {
  if (Object* o = object.get()) o->set_active(true);
}

AdManager* reward_video_interface::manager() const {
  Object* ads = Ads_Obj.get();
  return ads ? ads->get_component<AdManager>() : nullptr;
}

void reward_video_interface::on_enable() { check_availability(); }

// Checks again because reward_button returns the component before its flags are set, and a check
// that finds Kind::None hides nothing.
void reward_video_interface::start() { check_availability(); }

void reward_video_interface::check_availability() {
  Engine& engine = game_object().engine();
  Ads_Obj = Ref<Object>(engine.find_with_tag("ads_obj"));
  const Kind k = kind();
  if (k == Kind::None) return;
  if (engine.app().internet_reachability == NetworkReachability::NotReachable) {
    // An ammunition button sits on an offer panel, so the whole panel goes; other kinds hide just
    // the button.
    if (k == Kind::Ammo) switch_off(PanelToOffAfterAd_GetAmmo);
    else game_object().set_active(false);
    return;
  }
  AdManager* m = manager();
  if (!m) return;
  if (k == Kind::Ammo) {
    if (!m->IsRewardedVideiLoaded_Victory()) switch_off(PanelToOffAfterAd_GetAmmo);
  } else if (k != Kind::DoubleCoins && !m->IsRewardedVideiLoaded_NotEnoughCoins()) {
    game_object().set_active(false);
  }
}

void reward_video_interface::double_coins_pressed() {
  const Kind k = kind();
  if (k == Kind::None) return;
  // The offer is hidden before the manager is asked, so it cannot be pressed again, and it stays
  // hidden even if no video starts.
  if (k == Kind::Ammo) switch_off(PanelToOffAfterAd_GetAmmo);
  else game_object().set_active(false);
  AdManager* m = manager();
  if (!m) return;
  // Double coins and ammunition share the victory video and the rest use the other one; the
  // ammunition and coin-gift checks in check_availability follow the same split.
  const bool victory_video = k == Kind::DoubleCoins || k == Kind::Ammo;
  const bool started = victory_video ? m->ShowRewardVideoAd_Victory() : m->ShowRewardVideoAd_NotEnoughCoins();
  // A video that never started pays nothing, now or later: no stale target is left behind.
  if (!started) return;
  // Despite its name this field takes a button of any reward kind.
  m->DoubleCoinsButtonObj = Ref<Object>(game_object());
  // The enemies stop only once the video has started. Stopping them earlier would leave them held
  // after a failed start, as their release comes with the payout.
  if (k == Kind::Ammo) {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StopAllEnemies();
  }
}

void reward_video_interface::VideoAdCompleted() {
  Engine& engine = game_object().engine();
  switch (kind()) {
    case Kind::DoubleCoins:
      ingameGUI_script = Ref<InGameGUI>(engine.find_object_of_type<InGameGUI>(true));
      if (InGameGUI* gui = ingameGUI_script.get()) gui->reward_video_add_coins();
      game_object().set_active(false);
      break;
    case Kind::CoinGift: {
      switch_on(panel_to_enable_for_reward);
      // The upper end is excluded: a range of 5 to 10 gives 5 to 9 coins.
      const int amount = random_coins_or_not ? engine.random().range(random_range_start, random_range_end)
                                             : how_much_coins_to_give;
      if (Text* t = coins_text.get()) t->text = std::to_string(amount);
      add_coins(amount);
      break;
    }
    case Kind::UnlockLevels:
      // With 12 levels unlocked, one video makes it 17.
      Prefs::set(keys::levels_unlocked, saturating_add(Prefs::get(keys::levels_unlocked), k_levels_per_unlock));
      switch_on(panel_to_enable_for_reward);
      switch_off(LevelSelection);
      break;
    case Kind::UnlockWeapon:
      Prefs::set_int(keys::weapons_unlocked(weapon_number), 1);
      // The weapon becomes the current one both in the stored key and in the live game_data, so
      // the two agree without a reload.
      Prefs::set(keys::current_weapon, weapon_number);
      game_data::Instance(engine).set_ist_weapon_no(weapon_number);
      switch_off(Weapon_Selection);
      switch_on(panel_to_enable_for_reward);
      break;
    case Kind::Ammo:
      // Undoes the StopAllEnemies of the press before the ammunition is refilled.
      MakeEnemiesAllowAttack();
      switch_off(PanelToOffAfterAd_GetAmmo);
      if (WeaponHolder* holder = PlayerWeaponComponent.get()) holder->RefillAmmoFromOffer();
      break;
    case Kind::Medikit:
      Prefs::set(keys::medic_pack_count, saturating_add(Prefs::get(keys::medic_pack_count), 1));
      break;
    case Kind::Airstrike:
      Prefs::set(keys::air_strike_count, saturating_add(Prefs::get(keys::air_strike_count), 1));
      break;
    // Returns from the method, not just the switch, as nothing changed that a label would need to
    // show.
    case Kind::None: return;
  }
  // The coin, kit and strike labels (and a store's counts) show the new values.
  if (store_selection* store = engine.find_object_of_type<store_selection>()) store->get_count_of_items();
  else show_values::refresh_all(engine);
}

void reward_video_interface::panel_close_button() { switch_off(panel_to_enable_for_reward); }

void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { switch_off(PanelToOffAfterAd_GetAmmo); }

void reward_video_interface::MakeEnemiesAllowAttack() {
  // The message may reach a button of another kind, which never stopped the enemies and so must
  // not release them.
  if (kind() != Kind::Ammo) return;
  if (EnemyWaveSystem* waves = WaveSystem.get()) waves->MakeEneiesAllowAttack();
}

}  // namespace ih
