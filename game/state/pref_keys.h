#pragma once
// Every preference key of the game, declared once with its type and the value readers see
// while it is absent. A reader with a different default passes its own to the store.
#include <cstdint>
#include <string>

#include "engine/prefs/prefs.h"

namespace ih::keys {

using IntKey = PrefKey<int32_t>;
using FloatKey = PrefKey<float>;
using StringKey = PrefKey<std::string_view>;

// Economy and consumables.
inline constexpr IntKey total_coins{"total_coins", 0};             // coins owned; saturates, never wraps
inline constexpr IntKey air_strike_count{"air_strike_count", 0};   // air-strike charges owned
inline constexpr IntKey medic_pack_count{"medic_pack_count", 0};   // medical kits owned
inline constexpr IntKey shield_count{"shield_count", 0};           // shields owned
inline constexpr IntKey saved_missiles{"saved_missiles", 0};       // stored rocket count
inline constexpr IntKey armour_selected{"armour_selected", 0};     // not read back
inline constexpr IntKey armour_equipped{"armour_equipped", 0};     // not read back

// Progression and missions.
inline constexpr IntKey levels_unlocked{"levels_unlocked", 0};     // highest mission the player may start
inline constexpr IntKey RunningLevel{"RunningLevel", 1};           // won missions plus one
inline constexpr IntKey TutFirstLevel{"TutFirstLevel", 0};         // has-key tests only
inline constexpr IntKey TutSecondLevel{"TutSecondLevel", 0};       // has-key tests only
inline constexpr IntKey level_start_count{"level_start_count", 0}; // next mission whose first start is reported
inline constexpr IntKey Playing_first_time{"Playing_first_time", 0};
inline constexpr IntKey tut{"tut", 0};

// Weapons and player strength.
inline constexpr IntKey MyWeapon{"MyWeapon", 1};                   // slot equipped at mission start
inline constexpr IntKey current_weapon{"current_weapon", 0};       // last weapon shown or bought
inline constexpr IntKey weapon_sel_1{"weapon_sel_1", 1};           // storage of game_data.ist_weapon_no
inline constexpr IntKey test_weapon_no{"test_weapon_no", 0};
inline constexpr IntKey SelectedLoadOut{"SelectedLoadOut", 0};     // loadout index; slot is index + 1
inline constexpr FloatKey PlayerArmour{"PlayerArmour", 100.0f};    // starting and maximum hit points
inline constexpr IntKey PlayerLives{"PlayerLives", 1};             // nothing writes it
inline constexpr IntKey my_custom_level_fail_tut_purchase{"my_custom_level_fail_tut_purchase", 0};  // nothing writes it

// Settings.
inline constexpr StringKey Music{"Music", "no"};                   // "yes" = music muted
inline constexpr StringKey Sound{"Sound", "no"};                   // "yes" = sound effects muted
inline constexpr StringKey Audio{"Audio", ""};                     // nothing writes it
inline constexpr FloatKey sound_value{"sound_value", 0.0f};        // 0..1
inline constexpr FloatKey music_value{"music_value", 0.0f};        // 0..1
inline constexpr FloatKey sen_value{"sen_value", 0.0f};            // 0.1..2
inline constexpr FloatKey PlayerSen{"PlayerSen", 0.0f};            // walking-speed factor 0..1
inline constexpr IntKey AutoShoot{"AutoShoot", 1};                 // automatic fire on an enemy
inline constexpr IntKey lang_int{"lang_int", 0};                   // language button index 1..34
inline constexpr IntKey language_selected{"language_selected", 0}; // language of the text tables

// The player's settings screen: view, controls, gamepad, difficulty, display and audio
// (with the settings above). Ranges are kept by PlayerSettings; a stored value outside its
// range reads as the nearest end.
inline constexpr FloatKey field_of_view{"field_of_view", 91.49f};  // degrees across a 16:9 view, 60..110 (91.49: 60 high)
inline constexpr FloatKey zoom_sensitivity{"zoom_sensitivity", 1.0f}; // look speed while aiming, times sen_value; 0.1..2
inline constexpr IntKey invert_look{"invert_look", 0};              // flag: pushing forward looks down
inline constexpr IntKey head_bob{"head_bob", 1};                    // flag: the view and the weapon bob with the stride
inline constexpr IntKey crosshair_style{"crosshair_style", 1};      // 0 dot, 1 cross (opens with the spread), 2 circle
inline constexpr IntKey crosshair_colour{"crosshair_colour", 0};    // index of the crosshair's colour pair
inline constexpr FloatKey pad_look_speed{"pad_look_speed", 1.0f};   // right-stick turning, times the usual; 0.25..3
inline constexpr FloatKey pad_dead_zone{"pad_dead_zone", 0.2f};     // share of a stick's travel read as rest; 0.05..0.5
inline constexpr IntKey pad_vibration{"pad_vibration", 1};          // flag: the gamepad shakes when the player is hit
inline constexpr IntKey difficulty{"difficulty", 1};                // 0 easy, 1 normal, 2 hard
inline constexpr IntKey window_mode{"window_mode", 0};              // 0 windowed, 1 borderless, 2 full screen
inline constexpr FloatKey render_scale{"render_scale", 1.0f};       // share of the pixels the world draws at; 0.5..1
inline constexpr IntKey vsync{"vsync", 0};                          // flag: frames wait for the display's refresh
inline constexpr IntKey frame_rate_cap{"frame_rate_cap", 0};        // most frames a second, 0 = no cap; 0 or 30..240
inline constexpr IntKey quality_level{"quality_level", 2};          // index of the engine's quality levels
inline constexpr FloatKey hud_scale{"hud_scale", 1.0f};             // size of the mission HUD; 0.75..1.5
inline constexpr IntKey touch_overlay{"touch_overlay", 2};          // touch controls: 0 off, 1 on, 2 after a touch
inline constexpr FloatKey voice_value{"voice_value", 1.0f};         // spoken cues' volume, times sound_value; 0..1
inline constexpr IntKey subtitles{"subtitles", 0};                  // flag: spoken cues' words show while they play

// Prompts, consent and services.
inline constexpr IntKey yes_no_rate_us{"yes_no_rate_us", 0};       // -1 not asked, 1 agreed, 0 declined
inline constexpr IntKey rate_us_pressed{"rate_us_pressed", 0};
inline constexpr IntKey share_us_propmt{"share_us_propmt", 0};
inline constexpr IntKey video_watched{"video_watched", 0};
inline constexpr IntKey PlayerConsent{"PlayerConsent", 0};         // has-key test: consent answered
inline constexpr IntKey consent{"consent", 0};
inline constexpr IntKey Admob_ad_count{"Admob_ad_count", 0};
inline constexpr IntKey Orvane_ad_count{"Orvane_ad_count", 0};
inline constexpr IntKey Home_ad_count{"Home_ad_count", 0};
inline constexpr IntKey Reward_ad_count{"Reward_ad_count", 0};
inline constexpr StringKey which_country{"which_country", ""};
inline constexpr IntKey dev_rel{"dev_rel", 0};
inline constexpr FloatKey fake_loading_time_factor{"fake_loading_time_factor", 0.0f};
inline constexpr FloatKey level_end_total_fps{"level_end_total_fps", 0.0f};
inline constexpr IntKey grenade_count{"grenade_count", 0};

// Composed keys: a plain decimal number between fixed pieces.
std::string level_fail_count(int level);     // "level_no_" + n + "_fail_count"
std::string weapons_unlocked(int weapon);    // "weapons_unlocked_" + n
std::string weapon_clipsize(int weapon);     // "weapon_" + n + "_clipsize"
std::string weapon_damage(int weapon);       // "weapon_" + n + "_damage"
std::string weapon_stability(int weapon);    // "weapon_" + n + "_stability"
std::string gift_weapon(int number);         // n + "weapon": read, never written
std::string stars_value(int page);           // "stars_value" + n: read, never written
/// "bind_" + the action's word: the word of the key it is bound to (key_from_id), "None"
/// when unbound; absent means the action's default key (KeyBindings).
std::string binding(std::string_view action);

}  // namespace ih::keys
