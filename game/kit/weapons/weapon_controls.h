#pragma once
// What the player asks of his weapons this frame. The player's input reader fills it (keyboard
// and mouse, gamepad, touch buttons) and the weapon holder hands it to the equipped weapon.
namespace ih {

struct PlayerIntent;

struct WeaponControls {
  bool fire_input = false;           ///< trigger held
  bool aim_input = false;            ///< iron sights or scope held
  bool reload_pressed = false;       ///< this frame only
  bool melee_pressed = false;        ///< this frame only
  bool next_weapon_pressed = false;  ///< this frame only: the next owned slot
  bool grenade_pressed = false;      ///< this frame only: take the grenade out (or put it away)
  int slot_pressed = 0;              ///< this frame only: a slot picked directly (number keys); 0 none

  /// The weapon part of the player's intent.
  static WeaponControls from(const PlayerIntent& intent);
};

}  // namespace ih
