#pragma once
// Every text the settings screen shows, in one place for the translators: tab names,
// captions, choices, the controls' action names and the notices of a rebinding. The texts
// the language files carry already show in the player's language (k_translated); the others
// show as written until their translations are added there and here.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/controls/player_action.h"

namespace ih::settings_labels {

inline constexpr std::string_view k_title = "SETTINGS";
inline constexpr std::array<std::string_view, 6> k_tabs{"VIEW", "CONTROLS", "GAMEPAD", "DIFFICULTY", "DISPLAY", "AUDIO"};
inline constexpr std::string_view k_reset = "RESET TAB";
inline constexpr std::string_view k_back = "BACK";
inline constexpr std::string_view k_previous_tab = "LB";
inline constexpr std::string_view k_next_tab = "RB";
inline constexpr std::string_view k_off = "OFF";
inline constexpr std::string_view k_on = "ON";

// View.
inline constexpr std::string_view k_field_of_view = "FIELD OF VIEW";
inline constexpr std::string_view k_look_sensitivity = "LOOK SENSITIVITY";
inline constexpr std::string_view k_zoom_sensitivity = "ZOOM SENSITIVITY";
inline constexpr std::string_view k_invert_look = "INVERT LOOK";
inline constexpr std::string_view k_head_bob = "HEAD BOB";
inline constexpr std::string_view k_crosshair_style = "CROSSHAIR";
inline constexpr std::array<std::string_view, 3> k_crosshair_styles{"DOT", "CROSS", "RING"};
inline constexpr std::string_view k_crosshair_colour = "COLOUR / ON TARGET";
inline constexpr std::array<std::string_view, 4> k_crosshair_colours{
    "WHITE / RED", "GREEN / RED", "YELLOW / BLUE (COLOUR-BLIND)", "SKY BLUE / ORANGE (COLOUR-BLIND)"};

// Controls.
inline constexpr std::string_view k_controls_hint =
    "Click a key, then press the new key or mouse button (Esc keeps it, Backspace clears it).";
inline constexpr std::string_view k_press_a_key = "PRESS A KEY";
inline constexpr std::string_view k_unbound = "-";
/// The actions' names, in the order of PlayerAction.
inline constexpr std::array<std::string_view, k_action_count> k_actions{
    "MOVE FORWARD", "MOVE BACK", "MOVE LEFT", "MOVE RIGHT", "JUMP", "CROUCH", "FIRE", "AIM", "RELOAD",
    "GRENADE", "STRIKE", "SWITCH WEAPON", "WEAPON 1", "WEAPON 2", "WEAPON 3", "WEAPON 4", "WEAPON 5",
    "WEAPON 6", "WEAPON 7", "MED KIT", "AIR STRIKE", "AUTO-SHOOT", "PAUSE"};
// A rebinding that moved a key: "G was GRENADE's key: GRENADE now uses R".
inline constexpr std::string_view k_moved_before = " was ";
inline constexpr std::string_view k_moved_middle = "'s key: ";
inline constexpr std::string_view k_moved_now = " now uses ";
inline constexpr std::string_view k_moved_nothing = " has no key now";
inline constexpr std::string_view k_cannot_bind = " stays as it is: that key keeps its own job";
inline constexpr std::string_view k_controls_reset = "Every key is back on its default.";

// Gamepad.
inline constexpr std::string_view k_pad_look_speed = "LOOK SPEED";
inline constexpr std::string_view k_pad_dead_zone = "DEAD ZONE";
inline constexpr std::string_view k_pad_vibration = "VIBRATION ON HITS";
inline constexpr std::string_view k_pad_layout =
    "Left stick move · right stick look · RT fire · LT aim\n"
    "A jump · B crouch · X reload · Y switch weapon · LB grenade · RB strike\n"
    "D-pad up med kit · D-pad down air strike · Back auto-shoot · Start pause\n"
    "In the menus: d-pad or left stick move · A choose · B back · LB and RB change tabs";

// Difficulty.
inline constexpr std::string_view k_difficulty = "DIFFICULTY";
inline constexpr std::string_view k_difficulty_note =
    "Changes the enemies' accuracy, reaction time and damage, at once and for every mission.";

// Display.
inline constexpr std::string_view k_window = "WINDOW";
inline constexpr std::array<std::string_view, 3> k_window_modes{"WINDOWED", "BORDERLESS", "FULL SCREEN"};
inline constexpr std::string_view k_render_scale = "RESOLUTION SCALE";
inline constexpr std::string_view k_vsync = "VSYNC";
inline constexpr std::string_view k_frame_rate_cap = "FRAME RATE CAP";
inline constexpr std::string_view k_no_cap = "NO CAP";
inline constexpr std::string_view k_quality = "QUALITY";
inline constexpr std::string_view k_hud_scale = "HUD SCALE";
inline constexpr std::string_view k_touch_overlay = "TOUCH CONTROLS";
inline constexpr std::array<std::string_view, 3> k_touch_modes{"OFF", "ON", "AFTER A TOUCH"};
inline constexpr std::string_view k_language = "LANGUAGE";

// Audio.
inline constexpr std::string_view k_music = "MUSIC";
inline constexpr std::string_view k_music_volume = "MUSIC VOLUME";
inline constexpr std::string_view k_sound = "SOUND";
inline constexpr std::string_view k_sound_volume = "SOUND VOLUME";
inline constexpr std::string_view k_voice_volume = "VOICE VOLUME";
inline constexpr std::string_view k_subtitles = "SUBTITLES";

/// The texts of this screen that data/lang/ translates.
inline constexpr std::array<std::string_view, 4> k_translated{k_title, k_back, k_look_sensitivity, k_language};
inline bool is_translated(std::string_view text) {
  return std::find(k_translated.begin(), k_translated.end(), text) != k_translated.end();
}

}  // namespace ih::settings_labels
