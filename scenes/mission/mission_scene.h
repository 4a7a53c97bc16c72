#pragma once
// The mission scene "1": every environment (one is switched on by mission set-up), the player,
// the mission's components, the HUD and its panels.
#include <functional>
#include <vector>

namespace ih {

class Engine;

/// Builds the mission scene into the scene being loaded.
void build_mission_scene(Engine& engine);
/// Work done across frames before the scene is built (the loading bar follows it).
std::vector<std::function<void(Engine&)>> mission_load_steps();

}  // namespace ih
