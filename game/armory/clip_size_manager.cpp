/*
 * Redraws the icons from game_data on start and every enable, so the level must be written there
 * beforehand.
 */
#include "game/armory/clip_size_manager.h"

#include "game/state/game_data.h"
#include "game/ui/scene_refs.h"

namespace ih {

void clip_size_manager::show_bullets() {
  const int level = game_data::Instance(game_object().engine()).ist_clip_size;
  for (size_t k = 1; k < bullets.size(); ++k) ui::set_active(bullets[k], static_cast<int>(k) <= level);
}

}  // namespace ih
