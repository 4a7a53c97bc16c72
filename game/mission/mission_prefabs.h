#pragma once
// The four soldier recipes of the mission scene, built over the kit's make_soldier, so the
// scene and the tests spawn the same soldiers. Enemies come in holding fire: the wave system
// gives the permission to attack (and the hunt) when play starts or a replacement arrives.
// Each soldier sees, aims and shoots as the game's soldier data tunes his kind (the kit's own
// defaults when no data is loaded).
#include "engine/core/prefab.h"

namespace ih {

class Object;

/// The soldier templates the wave system and mission set-up instantiate.
struct MissionPrefabs {
  Prefab EnemyToSpawn;     ///< campaign assault soldier
  Prefab EnemyToSpawnTdm;  ///< team-deathmatch enemy
  Prefab SniperEnemy;      ///< sniper, both modes
  Prefab PlayersTdm;       ///< companion on the player's side
};

/// Builds the four recipes; the soldiers they make are created under `parent` (a scene root
/// when null or gone), feet at the given position, turned by the rotation's yaw.
MissionPrefabs make_mission_prefabs(Object* parent = nullptr);

}  // namespace ih
