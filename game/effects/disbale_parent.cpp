/*
 * Detaches the object from its parent at start, keeping its world placement.
 */
#include "game/effects/disbale_parent.h"

#include "engine/core/object.h"

namespace ih {

void disbale_parent::start() { transform().set_parent(nullptr, true); }

}  // namespace ih
