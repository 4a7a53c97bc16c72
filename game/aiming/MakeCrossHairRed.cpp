#include "game/aiming/MakeCrossHairRed.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void MakeCrossHairRed::start() {  }
void MakeCrossHairRed::update() {  }

}  // namespace ih
