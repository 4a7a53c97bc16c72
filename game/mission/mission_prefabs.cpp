#include "game/mission/mission_prefabs.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/data/game_catalogs.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/mission/soldier_difficulty.h"

namespace ih {

namespace {

/// Which of the data's tunings a recipe's soldiers take.
using TuningOf = SoldierTuning (*)(const SoldierCatalog&);

Prefab soldier_recipe(const SoldierSettings& base, TuningOf tuning_of, Object* parent) {
  return Prefab([base, tuning_of, parent = Ref<Object>(parent)](Engine& engine, const Vec3& position,
                                                                 const Quat& rotation) -> Object& {
    SoldierSettings s = base;
    const GameCatalogs& data = GameCatalogs::of(engine);
    if (data.loaded()) s.tuning = tuning_of(data.soldiers);
    Object* p = parent.get();
    s.parent = p ? &p->transform() : nullptr;
    s.position = position;
    s.yaw = euler_from_quat(rotation).y;
    Object& soldier = make_soldier(engine, s);
    // Enemies fight at the player's difficulty; his companions stay as the data has them.
    if (!s.is_companion && s.tuning) soldier.add_component<SoldierDifficulty>().base = *s.tuning;
    return soldier;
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
  // Only the campaign's riflemen go looking for a player they lost: in team deathmatch the
  // hunters and the fresh replacements come for him anyway.
  p.EnemyToSpawn = soldier_recipe(assault, [](const SoldierCatalog& c) { return c.campaign_assault(); }, parent);
  p.EnemyToSpawnTdm = soldier_recipe(tdm, [](const SoldierCatalog& c) { return c.assault(); }, parent);
  p.SniperEnemy = soldier_recipe(sniper, [](const SoldierCatalog& c) { return c.sniper(); }, parent);
  p.PlayersTdm = soldier_recipe(companion, [](const SoldierCatalog& c) { return c.companion(); }, parent);
  return p;
}

}  // namespace ih
