#include "scenes/scene_registry.h"

#include "engine/engine.h"
#include "scenes/showcase.h"
#include "scenes/training_range.h"

namespace ih {

void register_game_scenes(Engine& engine) {
  // The boot scene is the first of the build; until its builder lands it starts empty.
  engine.scenes().register_scene("boot", SceneDefinition{[](Engine&) {}, {}});
  engine.scenes().register_scene("showcase", SceneDefinition{build_showcase, {}});
  engine.scenes().register_scene("training_range", SceneDefinition{build_training_range, {}});
}

}  // namespace ih
