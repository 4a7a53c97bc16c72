#pragma once
// Colours and sizes the main menu's panels share (the same palette as the mission's panels,
// so the two scenes read as one game).
#include "engine/core/math.h"

namespace ih::menu_style {

inline constexpr Color k_shade{0.02f, 0.03f, 0.05f, 0.62f};
inline constexpr Color k_dim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color k_card{0.10f, 0.12f, 0.16f, 0.95f};
inline constexpr Color k_button{0.16f, 0.22f, 0.30f, 0.92f};
inline constexpr Color k_quiet_button{0.12f, 0.15f, 0.20f, 0.85f};
inline constexpr Color k_accent{0.93f, 0.62f, 0.16f, 0.95f};
inline constexpr Color k_danger{0.72f, 0.16f, 0.14f, 0.95f};
inline constexpr Color k_good{0.20f, 0.58f, 0.30f, 0.95f};
inline constexpr Color k_text{0.94f, 0.95f, 0.97f, 1.0f};
inline constexpr Color k_dim_text{0.75f, 0.78f, 0.84f, 1.0f};
inline constexpr Color k_gold{1.0f, 0.82f, 0.30f, 1.0f};

inline constexpr Vec2 k_menu_button{460, 92};
inline constexpr Vec2 k_card_button{260, 86};

}  // namespace ih::menu_style
