#pragma once
// Mission and mode state that lives for the whole run: the mode and mission chosen in the
// menu, the per-mission counters the results read, and the player's look and walk speed.
// The component itself becomes the mission manager of the mission scene.
#include "engine/core/component.h"

namespace ih {

class GameManager : public Component {
  IH_COMPONENT(GameManager)

  // Run-wide fields: start values when the run starts, kept across scene loads.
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

  /// Puts every run-wide field back to its start value.
  static void reset_run_state();
};

}  // namespace ih
