#pragma once
// CrosshairLook: how the player wants his crosshair drawn: its shape, its colour and the
// colour it takes over an enemy. The crosshair reads it and nothing else of the settings.
#include <array>

#include "engine/core/math.h"
#include "game/state/player_settings.h"

namespace ih {

struct CrosshairLook {
  CrosshairStyle style = CrosshairStyle::Cross;
  Color colour{1, 1, 1, 1};      ///< off target
  Color on_target{1, 0, 0, 1};   ///< over an enemy

  /// The player's choice.
  static CrosshairLook of(const PlayerSettings& settings);
};

/// The colour pairs the settings offer, by "crosshair_colour": white and red as the game
/// always had them, green and red, and two that colour-blind eyes tell apart (yellow and blue,
/// sky blue and orange, from a palette made for every kind of colour vision).
inline constexpr std::array<std::array<Color, 2>, PlayerSettings::k_crosshair_colours> k_crosshair_colours{{
    {Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}},
    {Color{0.30f, 1.0f, 0.35f, 1.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f}},
    {Color{0.94f, 0.89f, 0.26f, 1.0f}, Color{0.0f, 0.45f, 0.70f, 1.0f}},
    {Color{0.34f, 0.71f, 0.91f, 1.0f}, Color{0.90f, 0.62f, 0.0f, 1.0f}},
}};

inline CrosshairLook CrosshairLook::of(const PlayerSettings& settings) {
  const auto& pair = k_crosshair_colours[static_cast<size_t>(settings.crosshair_colour())];
  return CrosshairLook{settings.crosshair_style(), pair[0], pair[1]};
}

}  // namespace ih
