#include "game/items/store_item_controller.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void store_item_controller::set_player_prefs() {  }
void store_item_controller::calculate_variable_values() {  }
void store_item_controller::set_gui_values() {  }
void store_item_controller::bombard_enemies() {  }
void store_item_controller::consume_air_strike() {  }
void store_item_controller::use_medic_kit() {  }
void store_item_controller::OffOanel() {  }
void store_item_controller::awake() {  }
void store_item_controller::start() {  }
void store_item_controller::bind(MessageTable& t) {  }

}  // namespace ih
