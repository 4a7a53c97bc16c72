#include "game/loadout/LodoutHandler.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void LodoutHandler::OnLoadOutsPanels(int PrNum) {  }
void LodoutHandler::OFFLoadOut() {  }
void LodoutHandler::on_enable() {  }
void LodoutHandler::bind(MessageTable& t) {  }

}  // namespace ih
