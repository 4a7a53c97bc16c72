/*
 * Makes a fresh draw each update with no memory of the last, so showings have no fixed length.
 */
#include "game/effects/RandomEffect.h"

#include "engine/core/object.h"
#include "engine/engine.h"
#include "game/ui/scene_refs.h"

namespace ih {

void RandomEffect::update() {
  const int draw = game_object().engine().random().range(1, 100);
  ui::set_active(Obj, draw <= k_shown_up_to);
}

}  // namespace ih
