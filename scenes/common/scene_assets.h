#pragma once
// The loading work a scene's asynchronous load does frame by frame before the scene is built:
// reading the sound clips its players hand out. The loading bar follows these steps.
#include <functional>
#include <vector>

namespace ih {

class Engine;

/// Steps that load the assets every playing scene uses (once per run; later loads find them).
std::vector<std::function<void(Engine&)>> scene_asset_steps();

}  // namespace ih
