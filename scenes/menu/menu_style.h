#pragma once
// Sizes the main menu's panels share; its colours are the game's palette.
#include "game/ui/ui_style.h"

namespace ih::menu_style {

using namespace ui_style;

inline constexpr Vec2 k_menu_button{460, 92};
inline constexpr Vec2 k_card_button{260, 86};

}  // namespace ih::menu_style
