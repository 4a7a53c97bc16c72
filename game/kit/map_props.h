#pragma once
// The props a map repeats in grids: one copy of a crate or a sandbag, a static solid on the
// Environment layer standing on its own position, as a template a grid spawner copies.
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "game/kit/environment_catalog.h"

namespace ih {

/// The template of one copy of `grid`'s prop, drawn in `look`.
Prefab prop_template(const PropGrid& grid, MaterialRef look);

}  // namespace ih
