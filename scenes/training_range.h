#pragma once
// "training_range": a map from the catalogue, the player with every weapon, a HUD line and a
// squad of soldiers that keeps coming.
namespace ih {
class Engine;
void build_training_range(Engine& engine);
}  // namespace ih
