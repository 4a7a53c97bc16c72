/*
 * Sets up a mission, holds it frozen behind the start panel, then brings the fallen back during
 * play. on_enable draws an environment, copies its point lists and places everyone from them, so
 * those steps depend on their order; it also sets the time scale to zero, which start_the_game
 * lifts. During play GameManager runs RespawPlayer as a routine, and the companion_died hook leads
 * to CompanionDiedTdm. Both add to the static GameManager::player_killed, which tdm_lost compares
 * with the limit.
 */
#include "game/mission/game_starter.h"

#include <string>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_events.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_look.h"
#include "game/kit/player/player_prefab.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/loadout/bl_DamageCallback.h"
#include "game/mission/EnemyType.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/opening_view.h"
#include "game/kit/kit_hook.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {

using ui::set_active;

// Every mode other than the campaign counts as team deathmatch here. The answer is worked out from
// the static ModeNum at each call and not stored.
bool is_team_deathmatch() { return GameManager::ModeNum != static_cast<int>(EnemyType::Compaign); }

/// Index of a uniformly drawn entry of `points` that still exists, or -1.
int random_live_index(const std::vector<Ref<Object>>& points) {
  // Collects indices rather than objects, so the result still fits the caller's list. If entry 1
  // of three is gone, alive holds 0 and 2, and drawing its second element returns 2.
  std::vector<int> alive;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i]) alive.push_back(static_cast<int>(i));
  }
  if (alive.empty()) return -1;
  return alive[static_cast<size_t>(Random::range(0, static_cast<int>(alive.size())))];
}

}  // namespace

// ---- Opening the mission ----------------------------------------------------------------------------

void game_starter::awake() {
  ads_.find(game_object().engine());
  if (!GameManagerScript) {
    GameManagerScript = Ref<GameManager>(game_object().engine().find_object_of_type<GameManager>(true));
  }
  if (InGameGUI* gui = ingameguiScript.get()) set_active(gui->GamePlayCanvas, false);
  Show_Banner(BANNERTYPE::LevelLoadBanner);
  // Level 1 opens without this interstitial; level 2 is the first to ask for it.
  if (GameManager::level_no > 1) show_ad_without_date_checker(INTERSTITIALTYPE::LevelStartInterstitial);
  if (Object* panel = start_panel.get(); panel && !panel->active_self()) panel->set_active(true);

  KitEvents& events = game_object().engine().service<KitEvents>();
  const Ref<game_starter> self(this);
  KitHook<void()>::plug(events.companion_died, this, [self] {
    if (game_starter* s = self.get()) s->CompanionDiedTdm();
  });
}

void game_starter::on_enable() {
  // Both tutorial keys exist from now on, so no mission runs a tutorial step.
  Prefs::set(keys::TutFirstLevel, 1);
  Prefs::set(keys::TutSecondLevel, 1);
  choose_environment();
  place_player();
  // Behind the start panel the HUD already shows what this mode shows (no losses card in the
  // campaign).
  show_mode_objects(is_team_deathmatch());
  Time::set_time_scale(0.0f);
  grant_gift_weapons();
}

void game_starter::show_mode_objects(bool tdm) {
  for (const Ref<Object>& o : OnTdmMode) set_active(o, tdm);
  for (const Ref<Object>& o : OffOnTdmMode) set_active(o, !tdm);
}

void game_starter::choose_environment() {
  if (Environments.empty()) {
    Log::error("game_starter: the scene has no environment");
    return;
  }
  const int a = Random::range(0, static_cast<int>(Environments.size()));
  environment_index = a;
  set_active(Environments[static_cast<size_t>(a)], true);
  // With 3 environments but only 2 Env entries, drawing 2 ends here: the environment is already
  // shown, but the point lists keep what they held before.
  if (a >= static_cast<int>(EnvironmentsSPawningpoints.size())) {
    Log::error("game_starter: environment " + std::to_string(a) + " has no spawn data");
    return;
  }
  const Env& env = EnvironmentsSPawningpoints[static_cast<size_t>(a)];
  // These are copies, and later respawns and replacement companions draw from them for the rest of
  // the mission.
  SpawningPoints = env.SpawiningPoints;
  SniperSpawningPoints = env.SniperSpawningPoints;
  SpawningPointsPlayersTdm = env.SpawiningPointsPlayerTdm;
  SpawningPointsEnemyTdm = env.SpawningPointsEnemyTdm;
  SpawningPointsSniperEnemyTdm = env.SpawningPointsSniperEnemyTdm;
  ExploisionBarrelSpawningPoints = env.ExploisionBarrelSpawningPoints;
  SnipersAllowed = env.ifScniperAllowed;
}

void game_starter::place_player() {
  Object* player = Player.get();
  EnemyWaveSystem* waves = WaveSystem.get();
  if (is_team_deathmatch()) {
    // The opening uses fixed slots, 0 for the player and the next three for companions, whereas
    // later respawns draw any live point.
    if (SpawningPointsPlayersTdm.empty() || !SpawningPointsPlayersTdm[0]) {
      Log::error("game_starter: no team-deathmatch player point; the player stays where the scene put him");
    } else if (player) {
      const Transform& point = SpawningPointsPlayersTdm[0]->transform();
      player->transform().set_position(point.position());
      player->transform().set_rotation(point.rotation());
    }
    PlayerSpawnedPoint = 0;
    // A missing slot costs one companion and does not stop the loop. With points 0 to 2 only,
    // companions appear on 1 and 2, and slot 3 is logged.
    for (size_t i = 1; i <= 3; ++i) {
      if (i < SpawningPointsPlayersTdm.size() && SpawningPointsPlayersTdm[i]) {
        spawn_companion(*SpawningPointsPlayersTdm[i]);
      } else {
        Log::error("game_starter: team-deathmatch player point " + std::to_string(i) + " is missing; a companion short");
      }
    }
    if (player) player->set_active(true);
    if (waves) waves->SpawnEnemyNewTdm();
    return;
  }

  const int c = random_live_index(SpawningPoints);
  if (c < 0) {
    Log::error("game_starter: no campaign spawn point; no player placed and no wave spawned");
    if (player) player->set_active(true);
    return;
  }
  // The dereference relies on random_live_index, which returns only indices of entries that still
  // exist; -1 was handled above.
  Object& point = *SpawningPoints[static_cast<size_t>(c)];
  if (player) {
    player->transform().set_position(point.transform().position());
    player->transform().set_rotation(point.transform().rotation());
  }
  PlayerSpawnedPoint = c;
  if (player) player->set_active(true);
  // The wave is requested before face_the_fight because that method reads EnemySpawned. In the
  // other order the player would be turned without regard to the enemies this call brings in.
  if (waves) waves->CheckDistanceAndSpawnEnemyNew(&point);
  face_the_fight();
}

void game_starter::face_the_fight() {
  Object* player = Player.get();
  EnemyWaveSystem* waves = WaveSystem.get();
  if (!player || !waves) return;
  // The point's own facing may look straight into a wall; a new player should see open
  // ground and the way the first wave comes from.
  const Vec3 feet = player->transform().position();
  // The bearing is taken from the feet, while the look for open ground starts at eye height. Only
  // a yaw goes into the final rotation, so pitch and roll become zero even if the spawn point was
  // tilted.
  const float toward = opening_view::yaw_to_nearest(feet, waves->EnemySpawned, player->transform().euler_angles().y);
  const float yaw = opening_view::open_yaw_toward(feet + Vec3(0, opening_view::k_eye_height, 0), toward);
  player->transform().set_rotation(quat_from_euler({0, yaw, 0}));
}

void game_starter::grant_gift_weapons() {
  WeaponHolder* holder = WeaponsAvailable.get();
  if (!holder) return;
  const int count = static_cast<int>(holder->WeaponOrderNumber.size());
  // Starts at 1, so slot 0 is never looked up. With four slots, the keys for weapons 1, 2 and 3
  // are checked, and it is the key's presence that counts, not its value.
  for (int i = 1; i < count; ++i) {
    if (Prefs::has_key(keys::gift_weapon(i))) holder->give_weapon(i);
  }
}

void game_starter::spawn_companion(const Object& point) {
  if (!PlayersTdm) {
    Log::error("game_starter: no companion template set");
    return;
  }
  if (Object* c = PlayersTdm.instantiate(point.transform().position(), point.transform().rotation())) {
    companions.emplace_back(c);
  }
}

void game_starter::start_the_game() {
  // A repeated call must change nothing: it would set the time scale back to 1 and, in team
  // deathmatch, open the loadout panel again in the middle of play.
  if (once_called) return;
  if (Object* panel = start_panel.get()) {
    if (auto* handler = panel->get_component<BannerHandlerScript>()) handler->CanDoCHeck = false;
  }
  Hide_Banner();
  if (InGameGUI* gui = ingameguiScript.get()) set_active(gui->GamePlayCanvas, true);
  once_called = true;
  Time::set_time_scale(1.0f);
  set_active(start_panel, false);
  set_active(FpsPlayer, true);
  EnemyWaveSystem* waves = WaveSystem.get();
  if (waves) waves->MakeEneiesAllowAttack();
  const bool tdm = GameManager::ModeNum == static_cast<int>(EnemyType::Tdm);
  if (tdm && waves) waves->StartAllEnemiesHuntPlayer();
  // The radar and the loadout panel exclude each other, as both follow the same flag with opposite
  // sense.
  set_active(HudNavigationCanvas, !tdm);
  set_active(LoadOutPanel, tdm);
  show_mode_objects(tdm);
}

// ---- During play --------------------------------------------------------------------------------------

bool game_starter::tdm_lost() {
  // Callers add the death before asking. With a limit of 40, the 39th death returns false and the
  // 40th stops the enemies, shows the loss and returns true, which tells the caller to bring
  // nobody back. Deaths of the player and of companions share this one count.
  if (GameManager::player_killed < GameManager::EnemiesTdm) return false;
  if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StopAllEnemies();
  if (InGameGUI* gui = ingameguiScript.get()) gui->game_is_ended(false);
  return true;
}

// Works in two stretches around a wait: first the death is counted and a team-deathmatch loss
// checked, then the player is moved and revived. The campaign counts the death too but has no loss
// check here, since CallGameFail has already dealt with the lives.
Routine game_starter::RespawPlayer() {
  ++GameManager::player_killed;
  if (is_team_deathmatch()) {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->play_dead_sound();
    if (tdm_lost()) co_return;
    if (InGameGUI* gui = ingameguiScript.get()) gui->UpdateDeathCounts();
  }

  co_await seconds(k_respawn_delay);
  // The mission may have ended during the wait (a companion's death losing the match, the
  // last wave falling to a strike): the results own the screen then, nobody gets up.
  if (const InGameGUI* gui = ingameguiScript.get(); gui && gui->is_game_ended) co_return;

  const std::vector<Ref<Object>>& points = is_team_deathmatch() ? SpawningPointsPlayersTdm : SpawningPoints;
  const int r = random_live_index(points);
  // Fetched only after the wait, because an object may have been destroyed during those two
  // seconds.
  Object* player = Player.get();
  if (r >= 0 && player) {
    // Only the position: the player faces the way he did before he died.
    player->transform().set_position(points[static_cast<size_t>(r)]->transform().position());
    PlayerSpawnedPoint = r;
  } else {
    // A missing point does not end the routine; the steps below still revive him, otherwise he
    // would stay dead with his controls hidden.
    Log::error("game_starter: no point to respawn the player on; he gets up where he fell");
  }
  // The word class is needed because the member FpsPlayer, a Ref to an object, hides the type of
  // the same name inside this class.
  class FpsPlayer* fps = nullptr;
  if (Object* kit_player = FpsPlayer.get()) {
    // The root was moved above, but the kit player is a child with an offset of its own. Without
    // this reset, any distance between it and the root would be added to the spawn point.
    kit_player->transform().set_local_position(k_fps_player_local_position);
    fps = kit_player->get_component<class FpsPlayer>();
  }
  if (fps) {
    fps->CallStart();
    if (PlayerLook* look = fps->look()) look->set_enabled(true);
    if (WeaponHolder* holder = fps->weapons()) holder->restart();
  }
  // The damage overlay died with the player; it follows the new life's hits.
  if (bl_DamageCallback* overlay = player ? player->get_component<bl_DamageCallback>() : nullptr) overlay->Revive();

  GameManager* manager = GameManagerScript.get();
  // The campaign gives the controls back at once. Team deathmatch opens the loadout panel first
  // and hides the crosshair until OnCanvas runs, 3 seconds after this point and so about 5 after
  // the death was counted.
  if (!is_team_deathmatch()) {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->MakeEneiesAllowAttack();
    if (manager) set_active(manager->PlayerCanvas, true);
  } else {
    if (fps) set_active(fps->crosshair, false);
    invoke("OnCanvas", k_canvas_delay);
    set_active(LoadOutPanel, true);
  }
}

// Unlike the player's respawn, the replacement comes without a wait. It may appear on any live
// point of the list, including slot 0, where the player began.
void game_starter::CompanionDiedTdm() {
  ++GameManager::player_killed;
  if (InGameGUI* gui = ingameguiScript.get()) gui->UpdateDeathCounts();
  if (EnemyWaveSystem* waves = WaveSystem.get()) waves->play_dead_sound();
  if (tdm_lost()) return;
  const int r = random_live_index(SpawningPointsPlayersTdm);
  if (r < 0) {
    Log::error("game_starter: no team-deathmatch player point for a new companion");
    return;
  }
  spawn_companion(*SpawningPointsPlayersTdm[static_cast<size_t>(r)]);
}

void game_starter::OnCanvas() {
  if (GameManager* manager = GameManagerScript.get()) set_active(manager->PlayerCanvas, true);
  // Looks up the kit player again instead of relying on the routine, which has finished by the
  // time the delayed call arrives.
  if (Object* kit_player = FpsPlayer.get()) {
    if (class FpsPlayer* fps = kit_player->get_component<class FpsPlayer>()) set_active(fps->crosshair, true);
  }
}

void game_starter::WeaponSitched() {
  // The list holds pointers because an initializer list of Refs would copy each one.
  for (const Ref<Object>* control : {&JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton}) {
    set_active(*control, true);
  }
  set_active(TutorialMian, false);
}

void game_starter::on_destroy() {
  // The event service is fetched from the engine and not owned here, so this component's hook has
  // to be taken out before it goes.
  KitHook<void()>::unplug(game_object().engine().service<KitEvents>().companion_died, this);
}

void game_starter::bind(MessageTable& t) {
  ScreenAds::bind(t, &game_starter::ads_, ScreenAds::Helpers::All);
  t.on("start_the_game", &game_starter::start_the_game);
  t.on("RespawPlayer", &game_starter::RespawPlayer);
  t.on("CompanionDiedTdm", &game_starter::CompanionDiedTdm);
  // RespawPlayer schedules this method by the same string, so the two names have to change
  // together.
  t.on("OnCanvas", &game_starter::OnCanvas);
  t.on("WeaponSitched", &game_starter::WeaponSitched);
}

}  // namespace ih
