#pragma once
// Registers every scene builder of the game with an engine.
namespace ih {
class Engine;
void register_game_scenes(Engine& engine);
}  // namespace ih
