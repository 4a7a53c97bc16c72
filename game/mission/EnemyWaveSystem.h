#pragma once
// EnemyWaveSystem: creates the mission's enemy soldiers. In the campaign it spawns the
// mission's waves one after another on points chosen by their distance from the player and
// reports the win after the last; in team deathmatch it keeps a squad of four and replaces
// the fallen until the kill limit. It also switches the enemies' permission to attack.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/mission/level_catalog.h"

namespace ih {

class AudioClip;
class AudioSource;
class GameManager;
class InGameGUI;
class game_starter;

class EnemyWaveSystem : public Component {
  IH_COMPONENT(EnemyWaveSystem)

 public:
  // ---- Scene data -------------------------------------------------------------------------
  Prefab EnemyToSpawn;       ///< campaign assault soldier
  Prefab EnemyToSpawnTdm;    ///< team-deathmatch enemy
  Prefab SniperEnemy;        ///< sniper, both modes
  /// Indexed by GameManager::level_no; entry 0 unused. Filled from the level catalogue.
  std::vector<LEVELS> MyLevels;
  std::vector<float> MinDistEnemiesFromPlayer;
  std::vector<float> MaxDistEnemiesFromPlayer;   ///< 0 means no upper bound
  Ref<game_starter> StarterScript;
  Ref<GameManager> GameManagerScript;
  Ref<InGameGUI> InGameGuiScript;
  Ref<Object> Player;
  Ref<AudioSource> VocalAudio;
  std::shared_ptr<AudioClip> DeadSound;
  std::shared_ptr<AudioClip> FirstPoint;
  Ref<AudioSource> ExploisionSource;
  std::shared_ptr<AudioClip> ExploisionSound;
  Ref<Object> ZoomHint;        ///< hidden on the first scope use
  Ref<Object> KnifeKillHint;   ///< shown on the first scope use

  // ---- Runtime ----------------------------------------------------------------------------
  std::vector<Ref<Object>> EnemySpawned;
  std::vector<Ref<Object>> SlectedPoints;
  std::vector<Ref<Object>> FilteredPoints;
  int TotalEnemiesSpawned = 0;
  int WaveSpawned = 0;

  /// Fills MyLevels and the distance arrays from the campaign catalogue.
  void load_levels(const LevelCatalog& catalog);

  void CheckDistanceAndSpawnEnemyNew(Object* reference);
  void SpawnEnemyNewTdm();
  void EnemyDiedNew(bool isSniperEnemy);
  void MakeEneiesAllowAttack();
  void StopAllEnemies();
  void StartAllEnemies();
  void StartAllEnemiesHuntPlayer();
  /// The existing enemies whose AmAttacking is set, in list order.
  std::vector<Ref<Object>> GiveAttackingEnemies() const;
  void ExplosionEffect(const Vec3& position);
  void AllowAirStrike();
  void ScopePressed();
  void SwitchButtonPressed();
  void AssaultPressed();
  void SniperPressed();

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
};

}  // namespace ih
