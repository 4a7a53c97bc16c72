#pragma once
// Env: the spawn data of one environment (map) of the mission scene, set by the scene builder.
#include <vector>

#include "engine/core/ref.h"

namespace ih {

class Object;

struct Env {
  std::vector<Ref<Object>> SpawiningPoints;               ///< campaign: player and enemies
  std::vector<Ref<Object>> SniperSpawningPoints;          ///< campaign snipers
  std::vector<Ref<Object>> SpawiningPointsPlayerTdm;      ///< tdm: 0 player, 1-3 companions
  std::vector<Ref<Object>> SpawningPointsEnemyTdm;
  std::vector<Ref<Object>> SpawningPointsSniperEnemyTdm;
  std::vector<Ref<Object>> ExploisionBarrelSpawningPoints;
  bool ifScniperAllowed = false;
};

}  // namespace ih
