/*
 * Turns the player's death into a lost mission or a short camera replay with a respawn, and
 * announces how the mission ended. The player_died hook leads to CallGameFail, which picks an
 * attacking enemy and hands over to MoveDeathReplayCam; update then moves the camera one step per
 * frame until end_death_replay asks game_starter for the respawn. On a second path player_dead,
 * game_lost_called and game_won_called set the outcome and go through call_game_end.
 */
#include "game/mission/GameManager.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/audio/interactive_sound_player.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/kit_events.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/soldiers/soldier.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/game_starter.h"
#include "game/kit/kit_hook.h"
#include "game/ui/scene_refs.h"

namespace ih {

namespace {

/// The death-replay camera looks at a point this far above the enemy's feet.
constexpr Vec3 k_replay_look_offset{0.0f, 2.0f, 0.0f};

using ui::set_active;

// The kit's hooks while this manager holds them; on_destroy unplugs only its own.
using DeathHook = KitHook<void()>;

}  // namespace

// These counters are static and outlast one manager, so each mission has to clear them. Without
// this, player_killed from the last run would count toward the next team-deathmatch loss.
void GameManager::reset_mission_counters() {
  SoldiersKilledByPlayerTDM = 0;
  soldier_killed = 0;
  player_killed = 0;
  head_shot_count = 0;
}

void GameManager::awake() {
  game_end_bool = false;
  KitEvents& events = game_object().engine().service<KitEvents>();
  const Ref<GameManager> self(this);
  // The hook captures a Ref rather than the raw pointer, so a call that arrives after this manager
  // is gone finds null and does nothing.
  DeathHook::plug(events.player_died, this, [self] {
    if (GameManager* m = self.get()) m->CallGameFail();
  });
  // The HUD beside this manager plugs the head-shot banner itself; this only stands in for
  // it when the HUD has not (the kit counts head_shot_count either way).
  DeathHook::plug_if_empty(events.head_shot, this, [self] {
    if (GameManager* m = self.get()) {
      if (InGameGUI* gui = m->get_component<InGameGUI>()) gui->PlayHeadShot();
    }
  });
}

void GameManager::on_enable() {
  GameEndedStopShooting = false;
  reset_mission_counters();
}

void GameManager::start() {
  reset_mission_counters();
  humvee_destroyed = 0;
  heli_destroyed = 0;
  waves_completed = false;
  game_end_called = false;
  is_game_ended_or_not = false;
  is_game_status = false;
  AllowMoveDeathCam = false;
}

void GameManager::on_destroy() {
  KitEvents& events = game_object().engine().service<KitEvents>();
  DeathHook::unplug(events.player_died, this);
  DeathHook::unplug(events.head_shot, this);
}

void GameManager::CallGameWon() {
  if (InGameGUI* gui = get_component<InGameGUI>()) {
    gui->game_is_ended(true);
  } else {
    Log::error("GameManager: the mission is won but there is no InGameGUI beside the manager");
  }
}

void GameManager::CallGameFail() {
  FpsPlayer* player = MyPlayer.get();
  if (!player) {
    Log::error("GameManager: the player died but MyPlayer is not set");
    return;
  }
  EnemyWaveSystem* waves = WaveSystem.get();
  // A life is taken in both modes, but only the campaign branch ends the mission on it. With 1
  // life left the count falls to 0 and the HUD shows the loss; with 2 it falls to 1 and play goes
  // on. In team deathmatch, tdm_lost in game_starter decides instead.
  --player->MyLifes;
  if (ModeNum != 0) {
    AttackingEnemies.clear();
    set_active(PlayerCanvas, false);
    // Restarts the camera's travel at its first step, 1/20 = 0.05 with the default frames. The
    // last replay left time_Fac above 1, which would end a new one on its first update.
    time_Fac = 1.0f / frames;
  } else {
    if (player->MyLifes <= 0) {
      if (waves) waves->StopAllEnemies();
      if (InGameGUI* gui = get_component<InGameGUI>()) gui->game_is_ended(false);
      return;
    }
    set_active(PlayerCanvas, false);
    time_Fac = 1.0f / frames;
    if (waves) waves->StopAllEnemies();
  }

  AttackingEnemies = waves ? waves->GiveAttackingEnemies() : std::vector<Ref<Object>>{};
  Cam = player->death_cam;
  if (AttackingEnemies.empty() || !Cam) {
    // Nobody to show (a fall, a blast, a stray shot): the player comes back without a replay.
    Log::info("GameManager: no attacking enemy to show; respawning without a replay");
    SelectedEnemy.reset();
    target.reset();
    // This path does not set AllowMoveDeathCam, so it starts no replay that would ask for a second
    // respawn.
    start_respawn();
    return;
  }
  SelectedEnemy = AttackingEnemies[static_cast<size_t>(Random::range(0, static_cast<int>(AttackingEnemies.size())))];
  target.reset();
  if (Soldier* s = SelectedEnemy->get_component<Soldier>()) target = s->PlayerDeathCamTargetPoint;
  MoveDeathReplayCam();
}

void GameManager::MoveDeathReplayCam() {
  FpsPlayer* player = MyPlayer.get();
  Object* cam = Cam.get();
  Object* enemy = SelectedEnemy.get();
  if (!player || !cam || !enemy) {
    Log::warning("GameManager: the death replay lacks its camera or enemy; respawning at once");
    start_respawn();
    return;
  }
  player->set_third_person(true);
  cam->set_active(true);
  if (Object* start_point = player->death_cam_start.get()) cam->transform().set_position(start_point->transform().position());
  cam->transform().set_parent(&enemy->transform(), true);
  // Read after the camera was put on its start point, so the travel begins there and not where the
  // last replay left off.
  InitalPos = cam->transform().position();
  // Without a target point the camera closes in on the enemy's head height.
  DestPos = target ? target->transform().position() : enemy->transform().position() + k_replay_look_offset;
  // Set last, once both ends of the travel are known. DestPos stays fixed from here on, so if the
  // enemy moves, the camera keeps turning toward him but does not change its path.
  AllowMoveDeathCam = true;
}

void GameManager::update() {
  if (!AllowMoveDeathCam) return;
  Object* cam = Cam.get();
  Object* enemy = SelectedEnemy.get();
  // The camera hangs under the enemy: take it back before a removed body takes it along.
  if (cam && (!enemy || enemy->destroy_requested()) && cam->transform().parent()) {
    cam->transform().set_parent(nullptr, true);
  }
  // The travel counts frames, not seconds: with frames at 20 the factor runs 0.05, 0.10 and so on,
  // a twentieth of the way per update. When the sum passes 1, after about twenty updates, the
  // replay ends.
  if (time_Fac <= 1.0f) {
    if (cam) cam->transform().set_position(InitalPos + (DestPos - InitalPos) * time_Fac);
    time_Fac += 1.0f / frames;
  } else {
    end_death_replay();
  }
  if (cam && enemy) cam->transform().look_at(enemy->transform().position() + k_replay_look_offset);
}

void GameManager::end_death_replay() {
  start_respawn();
  if (FpsPlayer* player = MyPlayer.get()) player->set_third_person(false);
  // Stops update from coming back here, so one replay asks for one respawn.
  AllowMoveDeathCam = false;
  if (Object* cam = Cam.get()) cam->transform().set_parent(nullptr, true);
}

void GameManager::start_respawn() {
  if (game_starter* starter = StarterScript.get()) {
    start_routine(starter->RespawPlayer());
  } else {
    Log::error("GameManager: no game_starter to respawn the player");
  }
}

void GameManager::call_game_end() {
  is_game_ended_or_not = true;
  // Only the first call gets past this guard until start clears the flag. Callers set
  // is_game_status beforehand, because the voice cue is chosen from it at once, while the delayed
  // message reads it when it is sent.
  if (game_end_called) return;
  game_end_called = true;
  invoke("send_msg_for_game_end", k_game_end_message_delay);
  if (Object* voice = game_object().engine().find_with_tag("interactive_sound")) {
    voice->send_message(is_game_status ? interactive_sound_player::k_play_mission_accomplished
                                       : interactive_sound_player::k_play_generic_mission_fail,
                        {},
                        SendOptions::DontRequireReceiver);
  }
}

void GameManager::send_msg_for_game_end() { game_object().send_message(InGameGUI::k_game_is_ended, is_game_status); }

// Unlike game_lost_called, this leaves game_end_bool as it is.
void GameManager::player_dead() {
  is_game_status = false;
  call_game_end();
}

void GameManager::game_lost_called() {
  is_game_status = false;
  game_end_bool = true;
  call_game_end();
}

void GameManager::game_won_called() {
  game_end_bool = true;
  is_game_status = true;
  call_game_end();
}

void GameManager::bind(MessageTable& t) {
  t.on("CallGameWon", &GameManager::CallGameWon);
  t.on("CallGameFail", &GameManager::CallGameFail);
  t.on("MoveDeathReplayCam", &GameManager::MoveDeathReplayCam);
  t.on("call_game_end", &GameManager::call_game_end);
  // call_game_end invokes this method by the same string, so a rename has to change both places.
  t.on("send_msg_for_game_end", &GameManager::send_msg_for_game_end);
  t.on("player_dead", &GameManager::player_dead);
  t.on("game_lost_called", &GameManager::game_lost_called);
  t.on("game_won_called", &GameManager::game_won_called);
}

}  // namespace ih
