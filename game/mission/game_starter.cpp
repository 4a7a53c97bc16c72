#include "game/mission/game_starter.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void game_starter::start_the_game() {  }
Routine game_starter::RespawPlayer() { co_return; }
void game_starter::CompanionDiedTdm() {  }
void game_starter::OnCanvas() {  }
void game_starter::WeaponSitched() {  }
void game_starter::awake() {  }
void game_starter::on_enable() {  }
void game_starter::on_destroy() {  }
void game_starter::bind(MessageTable& t) {  }

}  // namespace ih
