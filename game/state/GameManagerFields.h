#pragma once
// The run-wide fields of GameManager: the mode and mission chosen in the menu, the per-mission
// counters the results read, and the player's look and walk speed. They start with their start
// values when the run starts and keep them across scene loads. GameManager, the mission
// manager component, carries them as its static fields.
#include "engine/core/run_state.h"

namespace ih {

struct GameManagerFields {
  static int ModeNum;                  // 0 campaign, 1 team deathmatch
  static int level_no;                 // current mission number, from 1
  static int MapSelected;              // map chosen on the map screen
  static int EnemiesTdm;               // team-deathmatch kill limit
  static int soldier_killed;           // enemies killed this mission
  static int player_killed;            // deaths on the player's side this mission
  static int head_shot_count;          // head-shot kills this mission
  static int humvee_destroyed;
  static int heli_destroyed;
  static int SoldiersKilledByPlayerTDM;
  static bool waves_completed;
  static bool game_end_bool;
  static int weapon_upgrade_no;        // weapon the upgrade panel shows first
  static float SensitivityNew;         // look sensitivity; the player uses twice this
  static float PlayerSpeed;            // base walking speed

  /// Puts every field back to its start value.
  static void reset_run_state();
  /// The fields as `state` lists them, "GameManager.ModeNum" first.
  static void list_run_state(Engine& engine, StateListing& out);
};

}  // namespace ih
