/*
 * Defines the run-wide mission fields as plain statics, with a reset to their start values and a
 * listing of their current ones. No instance is needed, and the values last until something
 * assigns them or the reset runs.
 */
#include "game/state/GameManagerFields.h"

namespace ih {

// Each start value here is repeated in reset_run_state; change both together so that a reset
// matches a fresh start.
int GameManagerFields::ModeNum = 0;
int GameManagerFields::level_no = 1;
int GameManagerFields::MapSelected = 0;
int GameManagerFields::EnemiesTdm = 40;
int GameManagerFields::soldier_killed = 0;
int GameManagerFields::player_killed = 0;
int GameManagerFields::head_shot_count = 0;
int GameManagerFields::humvee_destroyed = 0;
int GameManagerFields::heli_destroyed = 0;
int GameManagerFields::SoldiersKilledByPlayerTDM = 0;
bool GameManagerFields::waves_completed = false;
bool GameManagerFields::game_end_bool = false;
int GameManagerFields::weapon_upgrade_no = 0;
float GameManagerFields::SensitivityNew = 2.0f;
float GameManagerFields::PlayerSpeed = 19.0f;

void GameManagerFields::reset_run_state() {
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

// Entries appear in the order of the add calls, and reading them changes nothing.
void GameManagerFields::list_run_state(Engine&, StateListing& out) {
  auto add = [&](const char* field, const auto& value) {
    // The prefix is "GameManager.", not this struct's name, so the first entry reads
    // "GameManager.ModeNum".
    out.emplace_back(std::string("GameManager.") + field, state_value(value));
  };
  add("ModeNum", ModeNum);
  add("level_no", level_no);
  add("MapSelected", MapSelected);
  add("EnemiesTdm", EnemiesTdm);
  add("soldier_killed", soldier_killed);
  add("player_killed", player_killed);
  add("head_shot_count", head_shot_count);
  add("humvee_destroyed", humvee_destroyed);
  add("heli_destroyed", heli_destroyed);
  add("SoldiersKilledByPlayerTDM", SoldiersKilledByPlayerTDM);
  add("waves_completed", waves_completed);
  add("game_end_bool", game_end_bool);
  add("weapon_upgrade_no", weapon_upgrade_no);
  add("SensitivityNew", SensitivityNew);
  add("PlayerSpeed", PlayerSpeed);
}

}  // namespace ih
