#pragma once
// GameManager: the mission manager of the mission scene. It decides the mission's outcome
// (won, lost, the player's death replay and respawn) and carries the run-wide mission and mode
// fields (GameManagerFields) as its static fields.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/state/GameManagerFields.h"

namespace ih {

class EnemyWaveSystem;
class FpsPlayer;
class game_starter;

class GameManager : public Component, public GameManagerFields {
  IH_COMPONENT(GameManager)

  // ---- Scene data and state of the mission scene ------------------------------------------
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

  /// Seconds between call_game_end and the "game_is_ended" message.
  static constexpr float k_game_end_message_delay = 0.4f;

  /// The mission is won: the HUD on this object shows the end.
  void CallGameWon();
  /// The player died: a life less, then the death replay, or the lost mission.
  void CallGameFail();
  /// Starts the death-replay camera's travel to SelectedEnemy.
  void MoveDeathReplayCam();
  /// Announces the end once: the delayed "game_is_ended" message and the voice cue.
  void call_game_end();
  /// Sends "game_is_ended" with is_game_status to this object.
  void send_msg_for_game_end();
  void player_dead();
  void game_lost_called();
  void game_won_called();
  /// True once call_game_end has run.
  bool is_game_ended() const { return game_end_called; }

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  /// Zeroes the per-mission counters of the run-wide state.
  static void reset_mission_counters();
  /// Starts mission set-up's respawn routine under this manager.
  void start_respawn();
  /// The death-replay camera has arrived: respawn, first person, camera back to the world.
  void end_death_replay();
};

}  // namespace ih
