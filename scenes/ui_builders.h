#pragma once
// The UI builders moved to game/ui so that game-side panel builders can share them.
#include "game/ui/ui_builders.h"
