#pragma once
// The mission scene "1": every environment (one is switched on by mission set-up), the player,
// the mission's components, the HUD and its panels.
namespace ih {

class Engine;

/// Builds the mission scene into the scene being loaded.
void build_mission_scene(Engine& engine);

}  // namespace ih
