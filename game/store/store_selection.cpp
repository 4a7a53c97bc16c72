#include "game/store/store_selection.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void store_selection::set_prev_panel(Object* obj) {  }
void store_selection::buy_medic_pack(Object* obj_clicked) {  }
void store_selection::buy_air_strike_pack(Object* obj_clicked) {  }
void store_selection::buy_armour_pack(Object* obj_clicked) {  }
void store_selection::back_pressed() {  }
void store_selection::play_btn_pressed() {  }
void store_selection::panel_active_click(int no) {  }
void store_selection::get_count_of_items() {  }
void store_selection::start() {  }
void store_selection::on_enable() {  }
void store_selection::on_disable() {  }
void store_selection::bind(MessageTable& t) {  }

}  // namespace ih
