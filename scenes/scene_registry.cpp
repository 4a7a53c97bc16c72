/*
 * Ties each scene name to the function that builds it and to its loading steps; the small
 * self-made scenes pass an empty list of steps.
 */
#include "scenes/scene_registry.h"

#include "engine/engine.h"
#include "scenes/boot/boot_scene.h"
#include "scenes/common/scene_assets.h"
#include "scenes/lineup.h"
#include "scenes/menu/main_menu_scene.h"
#include "scenes/mission/mission_scene.h"
#include "scenes/showcase.h"
#include "scenes/test_range/test_range_scene.h"
#include "scenes/training_range.h"

namespace ih {

void register_game_scenes(Engine& engine) {
  // The boot scene is the first of the build.
  engine.scenes().register_scene("boot", SceneDefinition{build_boot_scene, {}});
  engine.scenes().register_scene("main_menu", SceneDefinition{build_main_menu, scene_asset_steps()});
  engine.scenes().register_scene("1", SceneDefinition{build_mission_scene, scene_asset_steps()});
  // The string is the key a loader must pass, spelled exactly so; it differs from the builder's
  // name, and the builder's own log messages use the same spelling.
  engine.scenes().register_scene("assult_scene", SceneDefinition{build_test_range, scene_asset_steps()});
  engine.scenes().register_scene("showcase", SceneDefinition{build_showcase, {}});
  engine.scenes().register_scene("training_range", SceneDefinition{build_training_range, {}});
  engine.scenes().register_scene("lineup", SceneDefinition{build_lineup, {}});
}

}  // namespace ih
