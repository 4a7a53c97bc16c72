/*
 * Makes its object a root at start, with its world placement kept.
 */
#include "game/effects/remove_parent.h"

#include "engine/core/object.h"

namespace ih {

void remove_parent::start() { transform().set_parent(nullptr, true); }

}  // namespace ih
