#include "game/store/show_values.h"
#include "engine/core/object.h"

namespace ih {

// SCAFFOLD: replace every body below.
void show_values::show() {  }
void show_values::refresh_all() {  }
void show_values::awake() {  }
void show_values::start() {  }
void show_values::on_enable() {  }

}  // namespace ih
