#pragma once
// The one set-up of the game on an engine, for the executable, every test fixture and every
// benchmark: the run-wide state (back to its start values), the layer names, the designer's
// catalogues, the sound folder, the player's stored settings and every scene.
#include <filesystem>
#include <string>

namespace ih {

class Engine;

/// Sets the game up on `engine` from the data folder. Returns "" or why the game cannot start
/// (a malformed data file, named with its field); the engine is then only partly set up.
std::string bootstrap_game(Engine& engine, const std::filesystem::path& data_folder);

}  // namespace ih
