#pragma once
// The game's one palette: every scene's panels, cards and buttons take their colours from
// here, so the boot screen, the menu, the store and the mission read as one game.
#include "engine/core/math.h"

namespace ih::ui_style {

inline constexpr Color k_backdrop{0.03f, 0.04f, 0.06f, 1.0f};
inline constexpr Color k_shade{0.02f, 0.03f, 0.05f, 0.62f};
inline constexpr Color k_dim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color k_backing{0.05f, 0.06f, 0.08f, 0.6f};
inline constexpr Color k_chip{0.05f, 0.06f, 0.08f, 0.75f};
/// Behind a modal panel (the store, a notice): dark enough that nothing behind it reads.
inline constexpr Color k_modal_dim{0.0f, 0.0f, 0.0f, 0.88f};
/// Cards are solid, so no text behind one shows through it.
inline constexpr Color k_card{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr Color k_button{0.16f, 0.22f, 0.30f, 0.92f};
inline constexpr Color k_quiet_button{0.12f, 0.15f, 0.20f, 0.85f};
inline constexpr Color k_accent{0.93f, 0.62f, 0.16f, 0.95f};
inline constexpr Color k_danger{0.72f, 0.16f, 0.14f, 0.95f};
inline constexpr Color k_good{0.20f, 0.58f, 0.30f, 0.95f};
inline constexpr Color k_text{0.94f, 0.95f, 0.97f, 1.0f};
inline constexpr Color k_dim_text{0.75f, 0.78f, 0.84f, 1.0f};
inline constexpr Color k_gold{1.0f, 0.82f, 0.30f, 1.0f};

}  // namespace ih::ui_style
