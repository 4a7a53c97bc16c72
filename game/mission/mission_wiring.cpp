/*
 * Joins the four mission components into a web of references in a single pass: each gets some or
 * all of the other three, and the starter and the wave system also get the player and their
 * soldier recipes. The function only assigns fields, so no block depends on another having run
 * first.
 */
#include "game/mission/mission_wiring.h"

#include "engine/core/object.h"
#include "game/hud/InGameGUI.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/mission/EnemyWaveSystem.h"
#include "game/mission/game_starter.h"
#include "game/mission/mission_prefabs.h"
#include "game/mission/GameManager.h"

namespace ih {

void connect_mission(const MissionComponents& c, Object& player, FpsPlayer& fps,
                     const MissionPrefabs& prefabs, WeaponHolder* weapons) {
  game_starter& starter = c.starter;
  starter.Player = Ref<Object>(player);
  starter.FpsPlayer = Ref<Object>(fps.game_object());
  starter.PlayersTdm = prefabs.PlayersTdm;
  starter.WaveSystem = Ref<EnemyWaveSystem>(c.waves);
  starter.ingameguiScript = Ref<InGameGUI>(c.gui);
  starter.GameManagerScript = Ref<GameManager>(c.manager);
  // A holder passed in wins; with null the player's own weapons are used.
  starter.WeaponsAvailable = Ref<WeaponHolder>(weapons ? weapons : fps.weapons());

  EnemyWaveSystem& waves = c.waves;
  waves.EnemyToSpawn = prefabs.EnemyToSpawn;
  waves.EnemyToSpawnTdm = prefabs.EnemyToSpawnTdm;
  waves.SniperEnemy = prefabs.SniperEnemy;
  waves.StarterScript = Ref<game_starter>(starter);
  waves.GameManagerScript = Ref<GameManager>(c.manager);
  waves.InGameGuiScript = Ref<InGameGUI>(c.gui);
  waves.Player = Ref<Object>(player);

  c.manager.WaveSystem = Ref<EnemyWaveSystem>(waves);
  c.manager.StarterScript = Ref<game_starter>(starter);
  // The manager refers to the player component itself, while the starter's FpsPlayer field refers
  // to the object that component sits on.
  c.manager.MyPlayer = Ref<FpsPlayer>(fps);

  c.gui.WaveSystem = Ref<EnemyWaveSystem>(waves);
  c.gui.StarterScript = Ref<game_starter>(starter);
}

}  // namespace ih
