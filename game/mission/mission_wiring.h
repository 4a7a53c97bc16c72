#pragma once
// The references the mission's four main components hold on one another, on the player and on
// the soldier recipes: set in one place, so the mission scene, the benchmarks and the tests
// build the same mission.
namespace ih {

class EnemyWaveSystem;
class FpsPlayer;
class GameManager;
class InGameGUI;
class Object;
class WeaponHolder;
class game_starter;
struct MissionPrefabs;

struct MissionComponents {
  GameManager& manager;
  InGameGUI& gui;
  game_starter& starter;
  EnemyWaveSystem& waves;
};

/// Points the components at each other, at the player (root and kit player, whose weapons
/// are the mission's unless `weapons` is given) and at the soldier recipes. The levels, the
/// panels and the sounds are the caller's.
void connect_mission(const MissionComponents& c, Object& player, FpsPlayer& fps,
                     const MissionPrefabs& prefabs, WeaponHolder* weapons = nullptr);

}  // namespace ih
