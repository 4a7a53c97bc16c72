#pragma once
// The main menu scene "main_menu": a battlefield backdrop under a slowly circling camera, and
// the menu's canvas with its home, settings, languages, mode and level, map, store, rate,
// reward and loading panels, all run by main_menu_1.
namespace ih {

class Engine;

/// Builds the main menu into the scene being loaded.
void build_main_menu(Engine& engine);

}  // namespace ih
