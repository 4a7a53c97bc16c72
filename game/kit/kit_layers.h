#pragma once
// Physics layers of the shooter kit. Bullets and perception rays choose what they see by
// these; the first-person weapon model sits on its own layer so nothing hits it.
#include <cstdint>

namespace ih {
class Engine;
}  // namespace ih

namespace ih::kit_layers {

inline constexpr int Player = 8;
inline constexpr int Enemy = 9;
inline constexpr int Companion = 10;
inline constexpr int Environment = 11;
inline constexpr int FirstPerson = 12;
inline constexpr int Projectile = 13;
/// The armory's turning weapon models, seen only by the armory's own camera.
inline constexpr int Showcase = 14;

constexpr uint32_t bit(int layer) { return 1u << layer; }
/// What a shot can hit: the world and every character.
inline constexpr uint32_t k_shootable = bit(0) | bit(Player) | bit(Enemy) | bit(Companion) | bit(Environment);
/// What blocks sight between characters.
inline constexpr uint32_t k_sight_blockers = bit(0) | bit(Environment);

/// Gives the layers their names in the engine's layer table (the game's bootstrap does).
void register_layer_names(Engine& engine);

}  // namespace ih::kit_layers
