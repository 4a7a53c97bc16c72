#pragma once
// EnemyWaveSystem: creates the mission's enemy soldiers. In the campaign it spawns the
// mission's waves one after another on points chosen by their distance from the player and
// reports the win after the last; in team deathmatch it keeps a squad of four and replaces
// the fallen until the kill limit. It also switches the enemies' permission to attack.
#include <memory>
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

  /// Seconds after an air-strike blast at which the strike button works again.
  static constexpr float k_air_strike_rearm_seconds = 4.5f;
  /// Squad size of team deathmatch (assault soldiers and the sniper together).
  static constexpr int k_tdm_squad = 4;
  /// Size of the air-strike blast effect drawn by ExplosionEffect.
  float explosion_effect_radius = 4.0f;

  /// Fills MyLevels and the distance arrays from the campaign catalogue.
  void load_levels(const LevelCatalog& catalog);

  /// Spawns the next campaign wave on the spawn points within the mission's distance band
  /// around `reference` (the player when null).
  void CheckDistanceAndSpawnEnemyNew(Object* reference);
  /// Spawns the team-deathmatch opening squad of four.
  void SpawnEnemyNewTdm();
  /// An enemy died: counts it and sends the next wave, a replacement or the win.
  void EnemyDiedNew(bool isSniperEnemy);
  /// Every existing enemy may attack.
  void MakeEneiesAllowAttack();
  /// No existing enemy may attack.
  void StopAllEnemies();
  /// Every existing enemy may attack again after a pause; their sound switches go off.
  void StartAllEnemies();
  /// The first half of the enemy list hunts the player.
  void StartAllEnemiesHuntPlayer();
  /// The existing enemies whose AmAttacking is set, in list order.
  std::vector<Ref<Object>> GiveAttackingEnemies() const;
  /// An air-strike kill's blast: camera shake, explosion, sound, the strike re-armed later.
  void ExplosionEffect(const Vec3& position);
  /// The air-strike button works again.
  void AllowAirStrike();
  /// The first scope zoom: the zoom hint goes, the knife-kill hint shows.
  void ScopePressed();
  /// Tutorial controls; a mission never runs the tutorial, so they do nothing.
  void SwitchButtonPressed();
  void AssaultPressed();
  void SniperPressed();

  /// Plays the death cue on VocalAudio (a death on either side in team deathmatch).
  void play_dead_sound() const;
  /// The mission entry used for `level_no`: numbers past the table use the last mission,
  /// numbers below 1 the first; 0 when no level data is loaded.
  int level_index(int level_no) const;
  /// Waves of the mission being played (empty when no level data is loaded).
  const std::vector<Waves>& current_waves() const;

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  static void bind(MessageTable& t);
  /// Picks `wanted` distinct entries of SlectedPoints into FilteredPoints.
  void choose_points(int wanted);
  /// Fills SlectedPoints, when the band holds no point, with the points nearest the band.
  void fall_back_to_nearest(const std::vector<Ref<Object>>& points, const Vec3& from, float min_distance,
                            float max_distance, int wanted);
  /// Instantiates `prefab` at every point of FilteredPoints, adding each to EnemySpawned.
  void spawn_on_chosen(const Prefab& prefab);
  /// One soldier at `point`'s position (no rotation), added to EnemySpawned; null when none.
  Object* spawn_at(const Prefab& prefab, const Object& point);
  /// The wave is gone: the next one or the win.
  void wave_cleared();
  void explosion_effect_at(Object* where);

  bool told_level_fallback_ = false;
};

}  // namespace ih
