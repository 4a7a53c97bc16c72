/*
 * Holds the run-wide mission fields and gives RunState two functions for them, one that restores
 * the start values and one that lists names with current values. The fields are static, so every
 * GameManager component shares one set. A new field needs its definition, its line in the reset
 * and its line in the listing.
 */
#include "game/state/GameManager.h"

#include "engine/core/run_state.h"

namespace ih {

// These constant initialisers take effect before any dynamic initialisation, so the registrar
// below cannot run ahead of them. Keep them equal to the values in reset_run_state, or a first run
// and a reset run would start differently.
int GameManager::ModeNum = 0;
int GameManager::level_no = 1;
int GameManager::MapSelected = 0;
int GameManager::EnemiesTdm = 40;
int GameManager::soldier_killed = 0;
int GameManager::player_killed = 0;
int GameManager::head_shot_count = 0;
int GameManager::humvee_destroyed = 0;
int GameManager::heli_destroyed = 0;
int GameManager::SoldiersKilledByPlayerTDM = 0;
bool GameManager::waves_completed = false;
bool GameManager::game_end_bool = false;
int GameManager::weapon_upgrade_no = 0;
float GameManager::SensitivityNew = 2.0f;
float GameManager::PlayerSpeed = 19.0f;

// Touches only the static fields; instance fields such as game_end_called keep their values.
void GameManager::reset_run_state() {
  ModeNum = 0;
  level_no = 1;
  MapSelected = 0;
  EnemiesTdm = 40;
  soldier_killed = 0;
  player_killed = 0;
  head_shot_count = 0;
  humvee_destroyed = 0;
  heli_destroyed = 0;
  SoldiersKilledByPlayerTDM = 0;
  waves_completed = false;
  game_end_bool = false;
  weapon_upgrade_no = 0;
  SensitivityNew = 2.0f;
  PlayerSpeed = 19.0f;
}

namespace {
void list_fields(StateListing& out) {
  // The generic value parameter lets one helper take the int, bool and float fields alike.
  auto add = [&](const char* field, const auto& value) {
    out.emplace_back(std::string("GameManager.") + field, state_value(value));
  };
  add("ModeNum", GameManager::ModeNum);
  add("level_no", GameManager::level_no);
  add("MapSelected", GameManager::MapSelected);
  add("EnemiesTdm", GameManager::EnemiesTdm);
  add("soldier_killed", GameManager::soldier_killed);
  add("player_killed", GameManager::player_killed);
  add("head_shot_count", GameManager::head_shot_count);
  add("humvee_destroyed", GameManager::humvee_destroyed);
  add("heli_destroyed", GameManager::heli_destroyed);
  add("SoldiersKilledByPlayerTDM", GameManager::SoldiersKilledByPlayerTDM);
  add("waves_completed", GameManager::waves_completed);
  add("game_end_bool", GameManager::game_end_bool);
  add("weapon_upgrade_no", GameManager::weapon_upgrade_no);
  add("SensitivityNew", GameManager::SensitivityNew);
  add("PlayerSpeed", GameManager::PlayerSpeed);
}
// Constructing this object hands both functions over during program start-up, without a call from
// elsewhere.
const RunState::Registrar k_registrar(&GameManager::reset_run_state, &list_fields);
}  // namespace

// SCAFFOLD: the mission manager; replace every body below.
void GameManager::CallGameWon() {  }
void GameManager::CallGameFail() {  }
void GameManager::MoveDeathReplayCam() {  }
void GameManager::call_game_end() {  }
void GameManager::send_msg_for_game_end() {  }
void GameManager::player_dead() {  }
void GameManager::game_lost_called() {  }
void GameManager::game_won_called() {  }
void GameManager::awake() {  }
void GameManager::on_enable() {  }
void GameManager::start() {  }
void GameManager::update() {  }
void GameManager::on_destroy() {  }
void GameManager::bind(MessageTable& t) {  }

}  // namespace ih
