#pragma once
// The boot scene, first of the build: the consent dialog (agree, decline), the boot screen
// with the logo reveal that releases the main menu, and the loading panel, run by
// preloadingscene.
namespace ih {

class Engine;

/// Builds the boot scene into the scene being loaded.
void build_boot_scene(Engine& engine);

}  // namespace ih
