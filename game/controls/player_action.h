#pragma once
// PlayerAction: everything the player does with a key in a mission, each with its stored
// word, its default keys (a main one and a second one) and the gamepad button that does it
// in the fixed gamepad layout.
#include <array>
#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace ih {

enum class PlayerAction {
  MoveForward, MoveBack, MoveLeft, MoveRight,
  Jump, Crouch, Fire, Aim, Reload, Grenade, Melee, NextWeapon,
  Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6, Weapon7,
  MedKit, AirStrike, AutoShoot, Pause,
};

inline constexpr int k_action_count = static_cast<int>(PlayerAction::Pause) + 1;
/// Keys an action may have: a main one and a second one.
inline constexpr int k_binding_slots = 2;

struct ActionInfo {
  PlayerAction action;
  /// The word of its preference key ("bind_" + id).
  std::string_view id;
  std::array<KeyCode, k_binding_slots> default_keys;
  /// What does it on a gamepad; None where the gamepad has no button for it (the sticks and
  /// triggers move, look, fire and aim through their axes).
  KeyCode pad_button;
};

/// Every action, in the order of PlayerAction.
const std::array<ActionInfo, k_action_count>& player_actions();
const ActionInfo& action_info(PlayerAction action);
std::optional<PlayerAction> action_from_id(std::string_view id);
/// The weapon action of slot 1..7.
PlayerAction weapon_action(int slot);

/// Keys that keep their fixed meaning and are never bound: Escape backs out and pauses,
/// Enter presses a panel's main button, ` opens the console, Alt frees the cursor and
/// Backspace clears a key while one is being chosen.
bool is_reserved_key(KeyCode key);

}  // namespace ih
