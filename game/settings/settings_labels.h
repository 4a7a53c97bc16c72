#pragma once
// Every text the settings screen shows, in one place for the translators: tab names,
// captions, choices, the controls' action names and the notices of a rebinding. Each is a key
// of data/lang/; numbers and key names go into its {0}, {1}... places, and a hint that names
// the player's controls uses PromptText's {words}.
#include <array>
#include <string>
#include <string_view>

#include "game/controls/player_action.h"
#include "game/ui/Langauge_Changer_UI_Text.h"

namespace ih::settings_labels {

inline constexpr std::string_view k_title = "SETTINGS";
inline constexpr std::array<std::string_view, 6> k_tabs{"VIEW", "CONTROLS", "GAMEPAD", "DIFFICULTY", "DISPLAY", "AUDIO"};
inline constexpr std::string_view k_reset = "RESET TAB";
inline constexpr std::string_view k_back = "BACK";
inline constexpr std::string_view k_previous_tab = "{JoystickButton4}";  // the gamepad's LB and RB
inline constexpr std::string_view k_next_tab = "{JoystickButton5}";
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
    "Click a key, then press the new key or mouse button ({Escape} keeps it, {Backspace} clears it).";
inline constexpr std::string_view k_press_a_key = "PRESS A KEY";
inline constexpr std::string_view k_unbound = "-";
inline constexpr std::string_view k_weapon_action = "WEAPON {0}";
/// The actions' names, in the order of PlayerAction; the weapons' carry their number.
inline constexpr std::array<std::string_view, k_action_count> k_actions{
    "MOVE FORWARD", "MOVE BACK", "MOVE LEFT", "MOVE RIGHT", "JUMP", "CROUCH", "FIRE", "AIM", "RELOAD",
    "GRENADE", "STRIKE", "SWITCH WEAPON", k_weapon_action, k_weapon_action, k_weapon_action, k_weapon_action,
    k_weapon_action, k_weapon_action, k_weapon_action, "MED KIT", "AIR STRIKE", "AUTO-SHOOT", "PAUSE"};
// What a rebinding did, with the keys' names and the other action's name in its places:
// "G was GRENADE's key: GRENADE now uses R".
inline constexpr std::string_view k_moved = "{0} was {1}'s key: {1} now uses {2}";
inline constexpr std::string_view k_moved_nothing = "{0} was {1}'s key: {1} has no key now";
inline constexpr std::string_view k_cannot_bind = "{0} stays as it is: that key keeps its own job";
inline constexpr std::string_view k_controls_reset = "Every key is back on its default.";

// Gamepad.
inline constexpr std::string_view k_pad_look_speed = "LOOK SPEED";
inline constexpr std::string_view k_pad_dead_zone = "DEAD ZONE";
inline constexpr std::string_view k_pad_vibration = "VIBRATION ON HITS";
/// The gamepad's buttons, named by PromptText whichever device the player holds.
inline constexpr std::string_view k_pad_layout =
    "{move} move · {look} look · {fire} fire · {aim} aim\n"
    "{jump} jump · {crouch} crouch · {reload} reload · {next_weapon} switch weapon · {grenade} grenade · {melee} strike\n"
    "{med_kit} med kit · {air_strike} air strike · {auto_shoot} auto-shoot · {pause} pause\n"
    "In the menus: d-pad or {move} move · A choose · B back · LB and RB change tabs";

// Difficulty.
inline constexpr std::string_view k_difficulty = "DIFFICULTY";
/// How a level scales the enemies, after its own summary line.
inline constexpr std::string_view k_difficulty_scaling = "Enemy accuracy {0} · reaction time {1} · damage {2}";
inline constexpr std::string_view k_difficulty_note =
    "Changes the enemies' accuracy, reaction time and damage, at once and for every mission.";

// Display.
inline constexpr std::string_view k_window = "WINDOW";
inline constexpr std::array<std::string_view, 3> k_window_modes{"WINDOWED", "BORDERLESS", "FULL SCREEN"};
inline constexpr std::string_view k_render_scale = "RESOLUTION SCALE";
inline constexpr std::string_view k_vsync = "VSYNC";
inline constexpr std::string_view k_frame_rate_cap = "FRAME RATE CAP";
inline constexpr std::string_view k_no_cap = "NO CAP";
inline constexpr std::string_view k_frame_rate = "{0} FPS";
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

/// An action's name with its weapon number, to show in the player's language.
inline TranslatedText action_name(PlayerAction action) {
  const auto i = static_cast<size_t>(action);
  if (k_actions[i] != k_weapon_action) return {std::string(k_actions[i]), {}};
  const int weapon = static_cast<int>(action) - static_cast<int>(PlayerAction::Weapon1) + 1;
  return {std::string(k_weapon_action), {std::to_string(weapon)}};
}

}  // namespace ih::settings_labels
