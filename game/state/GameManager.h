#pragma once
// Mission and mode state that lives for the whole run: the mode and mission chosen in the
// menu, the per-mission counters the results read, and the player's look and walk speed.
// The component itself becomes the mission manager of the mission scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class EnemyWaveSystem;
class FpsPlayer;
class game_starter;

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

  // ---- The mission manager (scene data and state of the mission scene) --------------------
  Ref<EnemyWaveSystem> WaveSystem;
  Ref<game_starter> StarterScript;     ///< runs the respawn after a replay
  Ref<Object> PlayerCanvas;            ///< the player's controls, hidden during a replay
  Ref<FpsPlayer> MyPlayer;
  std::vector<Ref<Object>> AttackingEnemies;
  Ref<Object> SelectedEnemy;
  Ref<Object> target;
  Ref<Object> Cam;
  Vec3 InitalPos{0, 0, 0};
  Vec3 DestPos{0, 0, 0};
  float frames = 20.0f;
  float time_Fac = 0.1f;
  bool AllowMoveDeathCam = false;
  bool game_end_called = false;
  bool is_game_status = false;
  bool is_game_ended_or_not = false;
  bool GameEndedStopShooting = false;

  void CallGameWon();
  void CallGameFail();
  void MoveDeathReplayCam();
  void call_game_end();
  void send_msg_for_game_end();
  void player_dead();
  void game_lost_called();
  void game_won_called();
  bool is_game_ended() const { return game_end_called; }

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
