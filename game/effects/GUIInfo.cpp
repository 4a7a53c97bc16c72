/*
 * Hands the text to the GUI layout again on every on_gui call.
 */
#include "game/effects/GUIInfo.h"

#include "engine/core/object.h"
#include "engine/ui/gui.h"

namespace ih {

void GUIInfo::on_gui() { Gui::layout_label(game_object().engine(), text); }

}  // namespace ih
