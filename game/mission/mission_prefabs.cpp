#include "game/mission/mission_prefabs.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/kit/soldiers/soldier_prefab.h"

namespace ih {

namespace {

Prefab soldier_recipe(const SoldierSettings& base, Object* parent) {
  return Prefab([base, parent = Ref<Object>(parent)](Engine& engine, const Vec3& position,
                                                      const Quat& rotation) -> Object& {
    SoldierSettings s = base;
    Object* p = parent.get();
    s.parent = p ? &p->transform() : nullptr;
    s.position = position;
    s.yaw = euler_from_quat(rotation).y;
    return make_soldier(engine, s);
  });
}

}  // namespace

MissionPrefabs make_mission_prefabs(Object* parent) {
  SoldierSettings assault;
  assault.name = "Enemy";
  assault.allow_to_attack = false;

  SoldierSettings tdm = assault;
  tdm.name = "EnemyTdm";

  SoldierSettings sniper = assault;
  sniper.name = "SniperEnemy";
  sniper.is_sniper = true;

  // Companions fight from the moment they appear; nothing in the mission switches them on.
  SoldierSettings companion;
  companion.name = "Companion";
  companion.is_companion = true;

  MissionPrefabs p;
  p.EnemyToSpawn = soldier_recipe(assault, parent);
  p.EnemyToSpawnTdm = soldier_recipe(tdm, parent);
  p.SniperEnemy = soldier_recipe(sniper, parent);
  p.PlayersTdm = soldier_recipe(companion, parent);
  return p;
}

}  // namespace ih
