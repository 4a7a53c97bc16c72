/*
 * Pushes the map's stored lighting into the engine on each enable.
 */
#include "game/kit/map_atmosphere.h"

#include "engine/engine.h"
#include "game/kit/map_builder.h"

namespace ih {

void MapAtmosphere::on_enable() { MapBuilder::apply_lighting(game_object().engine(), lighting); }

}  // namespace ih
