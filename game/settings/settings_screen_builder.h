#pragma once
// Builds the tabbed settings screen (SettingsScreen) the main menu and the pause panel show:
// view, controls, gamepad, difficulty, display and audio, a reset for the shown tab and a
// way back.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace ih {

class Engine;
class Object;
class SettingsScreen;
class Transform;

struct SettingsScreenSetup {
  /// Receives "music_clicked" and "sound_clicked" from the audio switches (the menu, or the
  /// mission's manager).
  Object* switches = nullptr;
  /// BACK and Escape (the gamepad's B too).
  std::function<void()> on_back;
  /// Adds the language row to the display tab, hanging from `top` (the main menu only: a
  /// mission changes no texts).
  std::function<void(Transform& page, float top)> language_row;
  /// Behind the card.
  Color dim{0.0f, 0.0f, 0.0f, 0.88f};
};

/// The screen as a full-screen panel "SettingsPanel" under `parent`, switched off.
SettingsScreen& build_settings_screen(Engine& engine, Transform& parent, const SettingsScreenSetup& setup);

}  // namespace ih
